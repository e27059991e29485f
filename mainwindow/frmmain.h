#pragma once
// The main window: the upper list in nine views, the album strip, the
// publisher's press list, ten detail pages with their page buttons, the menu
// bar and its own title, minimise and close buttons.
//
// There is one instance, created by Frmmain::instance() and never unloaded.
// Every control bears its own name as objectName (array elements
// "Name(i)"), so other modules reach them with ui::controle(); the
// structural ones are also typed members below. The window's tag holds the
// open detail page ("0" to "9").

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "core/etat.h"
#include "platform/controles/bouton.h"
#include "platform/controles/defilement.h"
#include "platform/controles/etiquette.h"
#include "platform/controles/image.h"
#include "platform/controles/listeimages.h"
#include "platform/controles/listerapport.h"
#include "platform/controles/panneau.h"
#include "platform/redimensionneur.h"

class QPlainTextEdit;

class Frmmain : public QWidget {
    Q_OBJECT

  public:
    // The single instance (created, not loaded, on first use).
    static Frmmain* instance();
    static bool existe();
    ~Frmmain() override;

    // The window's load: texts, the second-copy refusal, the schema upgrade,
    // captions, colours and fonts, background and size. Returns false when
    // another copy runs or the upgrade cannot be finished: the message has
    // been shown and the end of the program asked for. The first layout (and
    // display) follows at once.
    bool Charger();

    // Copies every caption, hint and message text from TableTraduction.
    void Traduire();

    // Show the entry selected in the upper list / the album strip.
    void ListeHaute();
    void ListeBasse();
    // Every detail page hidden at the full width of the right side, and the
    // page-button bar hidden: nothing is shown there.
    void masquerPages();
    // Fills the press list with the press titles of publisher `nEdit`.
    void ChargerListePresseKadro(qint32 nEdit);
    // The language menu of the menu bar.
    void AfficherPays();

    // The layout step (the window's resizer event) and the pictures-page
    // step (the resizer event of page 0).
    void SSResizer1_Event10();
    void SSResizer3_Event10();

    // Handlers.
    void Menu_Click(int index, bool valeur);
    void Menu_MouseEnter(int index);
    void Menu_MouseExit(int index);
    void Btn_Detail_Film_Click(int index, bool valeur);
    void Btn_Min_Click(bool valeur);
    void Btn_Quit_Click(bool valeur);
    void Form_Activate();
    void Timer1_Timer();
    void Liste_Click();
    // A function key acts only on its own: with Shift, Ctrl or Alt it is
    // another key.
    void Liste_KeyDown(int touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier);
    void Liste_KeyUp();
    void Liste_MouseDown(Qt::MouseButton bouton, QPoint global);
    // The end of a rename in place: the text is stored as typed; a rename
    // the collection file refuses (said by a message) is cancelled, and the
    // item and the title show the stored name again.
    void Liste_AfterLabelEdit(QString* texte, bool* annuler = nullptr);
    void LFilms_Click();
    void LFilms_KeyDown(int touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier);
    void LFilms_KeyUp();
    void LFilms_MouseUp(Qt::MouseButton bouton, QPoint global);
    void LFilms_AfterLabelEdit(QString* texte, bool* annuler = nullptr);
    void ListeExL_Click();
    void ListeExL_MouseUp(Qt::MouseButton bouton, QPoint global);
    void ListeExL_AfterLabelEdit(QString* texte, bool* annuler = nullptr);
    void LTCentre_Click();
    void RectoVerso_Click(int index, bool valeur);

    // True while the detail pages show a press title opened from the
    // publisher's press list.
    bool presseDEditeurAffichee() const { return presseDEditeur_; }
    // Lays out again the detail pages of the entry shown.
    void disposerFicheAffichee();
    // Loads the entry shown onto its pages again, where it lies, so that
    // the captions derived from the texts follow them.
    void rechargerFicheAffichee();
    // Writes the count line, unless it tells a damage of the collection:
    // then it keeps telling it until a restore.
    void ecrireCompte(const QString& texte);
    // Gives the keyboard back to the upper list once the launcher, a
    // dialog, a menu or a message has closed; a rename in progress keeps
    // it, and so does a field the user clicked or a control reached by Tab.
    // The title bar's buttons take the keyboard only by Tab.
    void reprendreLeClavier();

    // Name of the lock that tells a second running copy.
    static QString NomVerrou();

    // The window's texts (filled by Traduire).
    std::array<QString, 31> T_Libelle;
    std::array<QString, 3> TypesCouleur;
    std::array<QString, 4> FormatsCouverture;
    std::array<QString, 8> Periodicites;
    QString MessageDejaOuvert;

    // Structural controls.
    ctl::Cadre* Fond = nullptr;
    ctl::Panneau* Chargement = nullptr;
    ctl::Panneau* SSPanel1 = nullptr;
    ctl::Panneau* Pb = nullptr;
    ctl::Etiquette* Label1 = nullptr;
    QTimer* Timer1 = nullptr;
    ctl::Panneau* Anim2 = nullptr;
    ctl::Panneau* Anim = nullptr;
    ctl::Panneau* Coin = nullptr;
    ctl::Bouton* Btn_Min = nullptr;
    ctl::Bouton* Btn_Quit = nullptr;
    QFrame* Gauche = nullptr;
    ctl::Image* TGauche = nullptr;
    ctl::Etiquette* LTGauche = nullptr;
    ctl::ListeRapport* Liste = nullptr;
    ctl::Etiquette* LTCentre2 = nullptr;
    ctl::Image* TCentre = nullptr;
    ctl::Bouton* LTCentre = nullptr;
    ctl::ListeRapport* LFilms = nullptr;
    ctl::ListeRapport* ListeExL = nullptr;
    ctl::Etiquette* LBGauche = nullptr;
    ctl::Image* BGauche = nullptr;
    QFrame* Droit = nullptr;
    ctl::Image* TDroit = nullptr;
    ctl::Etiquette* LTDroit = nullptr;
    ctl::Panneau* BarreVert = nullptr;
    std::array<ctl::Bouton*, 10> Btn_Detail_Film{};
    std::array<ctl::Cadre*, 10> Detail_Film{};
    std::array<ctl::Defilement*, 9> SSScroll{};
    ctl::Image* BDroit = nullptr;
    ctl::Cadre* BarreHor2 = nullptr;
    std::array<ctl::Bouton*, 6> Menu{};
    ctl::Panneau* pMenu = nullptr;
    std::array<ctl::Panneau*, 3> TMenu{};
    ctl::Cadre* BarreHor = nullptr;
    std::array<ctl::Etiquette*, 2> Titre{};
    ctl::ListeImages* Img = nullptr;
    ctl::Image* Icone_DEco = nullptr;
    ctl::Image* PasPhoto = nullptr;
    ctl::Image* ImageTemp = nullptr;
    ctl::Redimensionneur* SSResizer1 = nullptr;
    ctl::Redimensionneur* SSResizer2 = nullptr;
    ctl::Redimensionneur* SSResizer3 = nullptr;
    // Page 0.
    ctl::Panneau* CadreBouton = nullptr;
    std::array<ctl::Bouton*, 2> RectoVerso{};
    ctl::Bouton* Loops = nullptr;
    ctl::Image* Photo = nullptr;
    ctl::Etiquette* Cadre = nullptr;

  protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // F1 to F12 pressed anywhere else than in the upper list or the album
    // strip, which handle them themselves.
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // The context-menu key (or Shift+F10) opens the menu of the list, field
    // or picture that has the keyboard, as its right button does.
    void contextMenuEvent(QContextMenuEvent* e) override;
    bool focusNextPrevChild(bool suivant) override;

  private:
    // The album on its sheet with its contributor lines and dedication.
    void chargerFicheAlbum(qint32 cle);
    Frmmain();
    void creerControles();
    void creerPages();
    void creerPage(int page);
    void relierEvenements();
    void afficherCouverture(const QString& chemin);
    void marquer(ctl::ListeRapport* l, int index, bool marque);
    void pointeurListe(ctl::ListeRapport* l);
    void renommerListe(QString* texte);
    // Stores a press title typed "number - name"; the record page shows it
    // once stored.
    void renommerPresse(QString* texte);
    void toucheFonction(int touche, Qt::KeyboardModifiers modificateurs);
    // The window from the keyboard: its buttons, boxes and pictures taken by
    // Tab in their visual order, Space and Enter on them, the context menus.
    void preparerClavier();
    // A title bar's button given the keyboard otherwise than by Tab: the
    // keyboard goes on to the upper list.
    void boutonDeTitreSansTab(QObject* o, QEvent* e);
    // Space or Enter on a button or a picture that has the keyboard does
    // what a click (a double click for a picture) does; true when used.
    bool toucheDuControle(QKeyEvent* e);
    // Asks the control that has the keyboard for its context menu, as the
    // context-menu key does.
    void demanderMenuContextuel();
    void menuContextuelClavier();
    // After a language change: the captions that came from the former
    // texts, given the table before the change and their captions then.
    struct LegendesAvantLangue {
        QString titre, nombre, page0, bullePage0, centre;
    };
    void retraduireLegendes(const std::array<QString, NombreTextes>& avant,
                            const LegendesAvantLangue& legendes);
    void queueFinAffichage();
    void finAffichage();

    bool charge_ = false;
    bool presseDEditeur_ = false;
    QString vueAffichee_;
    int largeurRefusee_ = -1;  // a width the window system kept after a resize  // view code of the
                               // entry shown from the upper list
    bool finAffichageEnAttente_ = false;
    // The control the user reached by Tab last, while it keeps the keyboard.
    QPointer<QWidget> clavierParTab_;
    bool listeLue_ = false;  // the layout step has read the upper list since the load
    bool dispositionEnAttente_ = false;
    // The function key the upper list or the album strip is handling: it
    // reaches the window afterwards, and is not handled twice.
    const QEvent* toucheDesListes_ = nullptr;
};

// Creates, loads and shows the main window; false when another copy runs.
bool OuvrirFenetrePrincipale();

// The colours and design-time pictures of the main window.
namespace dessins {
QPixmap bande(int largeur, int hauteur);
QPixmap pasDePhoto();
QPixmap icone(int genre);  // 1 to 9, the record kinds of the image list
QPixmap page(int k);       // the page buttons
QPixmap menu(int k, bool survol);
QPixmap face(int k);  // front and back picture selectors
QPixmap loupe();
QPixmap fondParDefaut();
QPixmap cadre(QSize pixels);  // a dialog frame of that size
QPixmap ecran(int taille);    // the frame pictures: 0 small, 1 medium, 2 large
QPixmap fermer(bool enfonce);
QPixmap commande(bool enfonce);
}  // namespace dessins
