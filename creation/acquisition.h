#pragma once
// The picture acquisition window: the user gets a picture from a scanner or
// from a picture file, turns or mirrors it and saves it as a Windows bitmap.
// Nothing here reaches the collection: its only outputs are the files the
// user saves and the work file temp.bmp.
//
// The picture lives in three places: PhotoScan, the picture the user sees,
// stretched and fitted into Cadre; PhotoScan1, the working copy at the
// picture's own size; PhotoScan2, the output of the last transform (and the
// copy written by a save).

#include <QImage>
#include <QString>
#include <array>

#include "launcher/fenetredialogue.h"

class Acquisition : public FenetreDialogue {
    Q_OBJECT

  public:
    Acquisition();

    // The tools: 0 quarter turn left, 1 quarter turn right, 2 open, 3 save,
    // 4 mirror left-right, 5 mirror top-bottom, 6 scan.
    static constexpr int NombreOutils = 7;
    std::array<ctl::Bouton*, NombreOutils> Btn_ScanS{};
    ctl::Image* PhotoScan = nullptr;
    ctl::Etiquette* Cadre = nullptr;
    ctl::Etiquette* Label1 = nullptr;
    ctl::Etiquette* PbCadre = nullptr;
    ctl::Etiquette* Pb = nullptr;

    // The hidden drawing surfaces.
    QImage PhotoScan1;
    QImage PhotoScan2;
    // The file name of the open and save dialogs; it carries over from one
    // dialog to the next while the window stays loaded.
    QString NomFichierDialogue;
    // The scan-error message, built when the texts are applied.
    QString MessageErreurScan;

    void Traduire() override;

    void Btn_ScanS_Click(int index, bool valeur);

    // The transforms, the fit and the file tools of the picture.
    void PivoterGauche();
    void PivoterDroite();
    void RetournerHorizontal();
    void RetournerVertical();
    void AjusterImageScan();
    void OuvrirImage();
    void SauvegarderImage(bool& Saved);
    void Scanner();

    // True while a tool runs: a rotation lets events through, and none of
    // them may start another tool or close the window meanwhile.
    bool occupe() const { return occupe_; }

    void Mini_Click(bool valeur) override;
    void Quit_Click(bool valeur) override;
    void fermer() override;

  protected:
    void Form_Load() override;

  private:
    static Description description();
    void activerOutils(bool actifs);
    void pivoter(bool gauche);
    void retourner(bool gaucheDroite);
    void placerPhoto(int margeHauteur, int margeLargeur);
    QImage imagePhoto() const;
    void setImagePhoto(const QImage& image);

    bool occupe_ = false;
};

// Registers the window with the dialog registry under "Acquisition".
void EnregistrerFenetreAcquisition();
