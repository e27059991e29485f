#pragma once
// The seam every message box, file dialog, colour dialog, pop-up menu, modal
// window and opening in the desktop's programs goes through, whole. Kept
// for code written before the seam was split by concern (interaction/);
// include the header of what is used.

#include "platform/essais.h"
#include "platform/interaction/actions.h"
#include "platform/interaction/apresfermeture.h"
#include "platform/interaction/bureau.h"
#include "platform/interaction/clics.h"
#include "platform/interaction/dialoguefichier.h"
#include "platform/interaction/dialogues.h"
#include "platform/interaction/messages.h"
#include "platform/interaction/sablier.h"
#include "platform/twips.h"
