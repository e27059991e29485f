#pragma once
// The web import window: the user browses the comics web shop in an embedded
// browser; on an album page "Analyse" downloads and reads the page, fetches
// its two pictures and shows the result in a detail panel, where the user may
// correct it before "Créer" adds the album through CreerAlbum.
//
// Closing only hides the window: the browser page and the detail panel are
// still there at the next opening.

#include <QString>
#include <QUrl>
#include <array>

#include "launcher/fenetredialogue.h"
#include "platform/controles/barreprogression.h"
#include "platform/controles/bouton.h"
#include "platform/controles/cases.h"
#include "platform/controles/defilement.h"
#include "platform/controles/etiquette.h"
#include "platform/controles/image.h"
#include "platform/controles/panneau.h"

class QLineEdit;
class QPlainTextEdit;
class Navigateur;

class BDNet : public FenetreDialogue {
    Q_OBJECT

  public:
    BDNet();

    Navigateur* WebBrowser1 = nullptr;
    ctl::Etiquette* Lbl_Chargement = nullptr;
    ctl::Bouton* Analyse = nullptr;
    ctl::Bouton* GotO1 = nullptr;
    std::array<ctl::Bouton*, 2> Navigation{};
    ctl::BarreProgression* Pb = nullptr;
    ctl::Panneau* Detail = nullptr;
    ctl::Defilement* Champs = nullptr;  // the fields' area of the detail panel
    std::array<QLineEdit*, 9> Dataa{};
    QPlainTextEdit* Histoire = nullptr;
    std::array<ctl::CaseACocher*, 3> InfoSupp{};
    std::array<ctl::Panneau*, 2> Cadre{};  // Cadre1, Cadre2
    std::array<ctl::Image*, 2> Photo{};    // Photo1, Photo2
    std::array<ctl::Etiquette*, 11> Label{};
    std::array<ctl::Bouton*, 1> REvenir{};
    std::array<ctl::Bouton*, 1> BtnCreer{};

    // The success message (text 11).
    QString T_Libelle;

    void Traduire() override;
    void ParametreCouleur() override;

    void Analyse_Click(bool valeur);
    void GotO1_Click(bool valeur);
    void Navigation_Click(int index, bool valeur);
    void REvenir_Click(int index, bool valeur);
    void BtnCreer_Click(int index, bool valeur);

    // The browser events.
    void StatusTextChange(const QString& texte);
    // The status of the page being loaded: its address, shortened in the
    // middle when the line would not fit, then `etat` (" 42 %"), always whole.
    void StatusAdresse(const QString& avant, const QString& etat);
    void CommandStateChange();
    void VisibiliteAnalyse();  // download begins, document complete

    // The start page that comes with the program, given the data folder.
    static QUrl PageDepart();

    // How long a download may take (milliseconds).
    int delaiTelechargement = 15000;

  protected:
    void Form_Load() override;
    bool event(QEvent* e) override;

  private:
    void creerControles();
    // Lays the detail panel out for the captions' texts and font.
    void disposerDetail();
    // Lays the fields out with their right edge at `droiteChamps`, in an
    // area `hauteur` high; returns the bottom of the last one.
    int disposerChamps(int droiteChamps, int hauteur);
    void ajusterPhoto(int i);
    // The window's caption, which the taskbar shows: the address analysed,
    // then the analysis' outcome, in the interface language.
    struct LegendeFenetre {
        enum Genre { Aucune, Adresse, Terminee, Erreur } genre = Aucune;
        QString texte;  // the address, or the failure's reason
    } legendeFenetre_;
    void afficherLegendeFenetre();
    // The status says the page could not be loaded (in the interface
    // language, written again when it changes).
    bool statutEnErreur_ = false;
    // Shows the detail panel over the browser, or hides it.
    void couvrirNavigateur(bool couvert);
};

// Registers BDNet with the dialog registry.
void EnregistrerBDNet();
