#pragma once
// Choosing and removing the pictures of the record shown on the detail
// pages: the front and back covers of any record, the two dedication
// pictures of an album. The new picture is shown at once and its full path
// stored in the record's row; the file itself is not copied.

// Mode 0 chooses a picture for the face shown (the front while RectoVerso(0)
// is down); any other mode removes it.
void ModifierPhoto(int mode);
// Face 0 front, 1 back.
void ChangerPhoto(int face, int mode);
// Dedication picture 0 or 1 of the album shown.
void ChangerPhotoDedicace(int index, int mode);
