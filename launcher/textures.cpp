/*
 * Lists, adds and applies background textures kept as JPEG files in one folder, and drives the
 * dialog that previews them. The functions of textures match file names against the folder without
 * regard to case (nomPresent), turn file names into list rows and back, and write the chosen path
 * to the settings. The dialog fills its list in Form_Load. Each selection loads the picture into
 * Visu and keeps the file name in Visu's tag. Apercu_Click copies that picture onto the dialog's
 * own Fond, and Valider_Click reads the tag to store the texture and repaint the main window's
 * backgrounds.
 */
#include "launcher/textures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/apparence.h"
#include "core/dire.h"
#include "core/etat.h"
#include "core/parametres.h"
#include "mainwindow/fenetres.h"
#include "mainwindow/frmmain.h"
#include "platform/controles/bouton.h"
#include "platform/controles/cases.h"
#include "platform/controles/defilement.h"
#include "platform/controles/etiquette.h"
#include "platform/controles/listerapport.h"
#include "platform/controles/panneau.h"
#include "platform/interaction/dialoguefichier.h"
#include "platform/placement.h"
#include "platform/proprietes.h"
#include "stockage/fichiers.h"
#include "stockage/texte.h"

namespace textures {

QString Dossier() {
    return param::RepFondScreenParDefaut();
}

QStringList LireTextures() {
    // For example, "Bois.Jpg" gives the row "BOIS"; ListeFond_Click later appends ".jpg", and
    // CheminTexture finds the real file again through its case-blind match.
    QStringList lignes;
    const QStringList noms = QDir(Dossier()).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& nom : noms)
        if (texte::Trim(nom).toUpper().endsWith(QLatin1String(".JPG")))
            lignes << nom.left(nom.size() - 4).toUpper();
    return lignes;
}

namespace {
// The name of the folder's file matching `nomFichier` whatever its case.
QString nomPresent(const QString& nomFichier) {
    // Hidden files are listed too. An exact match wins over a case-blind one, so of "Bois.jpg" and
    // "BOIS.jpg" the one asked for is returned; otherwise the first case-blind name in the
    // listing's order is returned, and "" when there is none or the folder is missing.
    const QStringList noms = QDir(Dossier()).entryList(QDir::Files | QDir::Hidden);
    if (noms.contains(nomFichier)) return nomFichier;
    for (const QString& nom : noms)
        if (nom.compare(nomFichier, Qt::CaseInsensitive) == 0) return nom;
    return QString();
}
}  // namespace

QString CheminTexture(const QString& nomFichier) {
    const QString present = nomPresent(nomFichier);
    // For example, "BOIS.jpg" with the folder holding "Bois.JPG" resolves to that file; with no
    // match the asked name is used as it is, so the path may not exist and loading it then fails.
    return Dossier() + (present.isEmpty() ? nomFichier : present);
}

QString TexteAjout(const QString& nomFichier) {
    // For example, "Mer.bleue.jpg" gives "Mer", and "Bois.jpg" gives "Bois", not the "BOIS" that
    // LireTextures would list.
    return nomFichier.section('.', 0, 0);
}

std::optional<QString> AjouterTexture(const QString& source) {
    // The file's own name: what follows the last separator of either kind.
    QString nom = source;
    // Both separators are handled, so "C:\img\Bois.jpg" and "/img/Bois.jpg" both give "Bois.jpg".
    nom = nom.mid(nom.lastIndexOf('\\') + 1);
    nom = nom.mid(nom.lastIndexOf('/') + 1);
    // A source ending in a separator leaves an empty name; the dot entries and anything that is
    // not an existing file are refused before the folder is touched.
    if (nom.isEmpty() || nom == "." || nom == ".." || !QFileInfo(source).isFile())
        return std::nullopt;
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(Dossier())) return std::nullopt;

    const QString ancien = nomPresent(nom);
    const QString cible = Dossier() + nom;
    // canonicalFilePath resolves links and "..", so a picture picked from inside the texture
    // folder, under any spelling of its path, is recognised as the folder's own file.
    const QString sourceReelle = QFileInfo(source).canonicalFilePath();
    if (!ancien.isEmpty() && QFileInfo(Dossier() + ancien).canonicalFilePath() == sourceReelle) {
        // Already in the folder: copying it onto itself would lose it.
        if (ancien != nom && !QFile::rename(Dossier() + ancien, cible)) return std::nullopt;
        return TexteAjout(nom);
    }
    // Copied through a temporary file, so a failed copy loses nothing; a
    // former file of this name in another letter case goes only then (the
    // folder is writable, or the copy would have failed).
    if (!CopierFichier(source, cible).isEmpty()) return std::nullopt;
    if (!ancien.isEmpty() && ancien != nom) QFile::remove(Dossier() + ancien);
    return TexteAjout(nom);
}

QString LigneEnUsage() {
    const QFileInfo fond(param::FondScreen());
    const QString nom = fond.fileName();
    // For example, "D:/x/Bois.JPG" gives "BOIS" only when "D:/x" is the texture folder; a bare
    // ".jpg" is refused by the length test.
    if (nom.size() <= 4 || !nom.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive)) return {};
    // cleanPath drops the trailing separator that Dossier keeps and removes "." parts, so two
    // spellings of the same folder compare equal.
    if (QDir::cleanPath(fond.absolutePath()) != QDir::cleanPath(QDir(Dossier()).absolutePath()))
        return {};
    return nom.left(nom.size() - 4).toUpper();
}

QString EnregistrerTexture(const QString& nomFichier) {
    // Because the path goes through the case-blind match, the settings receive the file's real
    // name whenever one exists.
    const QString chemin = CheminTexture(nomFichier);
    param::setFondScreen(chemin);
    param::setRepFondScreen(Dossier());
    return chemin;
}

}  // namespace textures

// ---- The texture dialog --------------------------------------------------

namespace {

// The dialog's fixed traits, which FenetreDialogue's constructor reads; texteTitre is a text code
// of the same kind as those passed to Texte.
FenetreDialogue::Description descriptionTextures() {
    FenetreDialogue::Description d;
    d.nom = QStringLiteral("Textures");
    d.code = fenetres::CodeTextures;
    d.image = images::Cadre::PetitEcran;
    d.largeur = 8400;
    d.hauteur = 6600;
    d.texteTitre = 290;
    d.cacheLanceur = true;
    d.retour = FenetreDialogue::Retour::Lanceur;
    d.commentaire = true;
    return d;
}

}  // namespace

Textures::Textures() : FenetreDialogue(descriptionTextures()) {
    QWidget* z = zone();
    Label1 = ui::creer<ctl::Etiquette>(z, "Label1", 120, 120, 3900, 300);
    ListeFond = ui::creer<ctl::ListeRapport>(z, "ListeFond", 120, 450, 3900, 4470);
    Visu = ui::creer<ctl::Panneau>(z, "Visu", 4260, 120, 3540, 2760);
    Visu->setBiseau(ctl::Panneau::Enfonce);
    Apercu = ui::creer<ctl::CaseACocher>(z, "Apercu", 4260, 3060, 3540, 330);
    TextureSuppl = ui::creer<ctl::Bouton>(z, "TextureSuppl", 4260, 3720, 3540, 420);
    Valider = ui::creer<ctl::Bouton>(z, "Valider", 4260, 4500, 3540, 420);
    for (ctl::Bouton* b : {TextureSuppl, Valider}) brancherBouton(b);

    // The preview follows the current texture, reached by a click or by a key.
    connect(ListeFond, &ctl::ListeRapport::clic, this, &Textures::ListeFond_Click);
    connect(ListeFond, &ctl::ListeRapport::deplacementClavier, this, &Textures::ListeFond_Click);
    connect(Apercu, &ctl::CaseACocher::clic, this, &Textures::Apercu_Click);
    connect(TextureSuppl, &ctl::Bouton::clic, this, &Textures::TextureSuppl_Click);
    connect(Valider, &ctl::Bouton::clic, this, &Textures::Valider_Click);
}

void Textures::Traduire() {
    FenetreDialogue::Traduire();
    Apercu->setCaption(Texte(286));
    Label1->setCaption(Texte(287));
    TextureSuppl->setCaption(Texte(288));
    Valider->setCaption(Texte(289));
    // Entries 0 and 1 are the title and filter of TextureSuppl_Click's open dialog; they are
    // refreshed at each Traduire, so a language change reaches them.
    T_Libelle[0] = Texte(284);
    T_Libelle[1] = Texte(285);
}

void Textures::Form_Load() {
    ListeFond->setImageFond(imageFondPrincipale());
    ListeFond->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The setting is stored as -1 or 0 (see Apercu_Click), so any non-zero value ticks the box.
    Apercu->setValeur(param::Apercu() != 0 ? 1 : 0);
    AppliquerCouleurListe(ListeFond, ui::tag(ListeFond));
    ListeFond->ajouterColonne(Dire("Titre", "Title"), ui::largeur(ListeFond));
    const QStringList lignes = textures::LireTextures();
    // Folder rows get an empty key; only rows added by TextureSuppl_Click carry one.
    for (const QString& ligne : lignes) ListeFond->ajouter(QString(), ligne);
    // The dialog opens on a texture, highlighted and previewed: the one the
    // main window shows when it is in the list, otherwise the first.
    if (lignes.isEmpty()) return;
    const qsizetype enUsage = lignes.indexOf(textures::LigneEnUsage());
    // Rows count from 1: a texture in use at index 2 of lignes is row 3, and one that is not found
    // falls back to row 1.
    ListeFond->selectionner(enUsage >= 0 ? static_cast<int>(enUsage) + 1 : 1);
    // Called directly, so that Visu, its tag and the preview match the opening row.
    ListeFond_Click();
}

void Textures::ListeFond_Click() {
    const int i = ListeFond->selection();
    if (i < 1) return;
    Surligner(ListeFond, i);
    const QString nom = ListeFond->texte(i) + ".jpg";
    QPixmap p;
    // On a failed load Visu keeps its former picture, while the tag still takes the new name.
    if (p.load(textures::CheminTexture(nom))) Visu->setImageFond(p);
    ui::setTag(Visu, nom);
    // The preview state is applied again, so a ticked box shows the new texture on the dialog's
    // background at once.
    Apercu_Click(Apercu->valeur());
}

void Textures::Apercu_Click(int valeur) {
    if (ListeFond->selection() < 1) return;
    if (valeur != 0) {
        Fond->setImageFond(Visu->imageFond());
        // Fond's tag follows the previewed file; an empty tag means Fond shows the main picture.
        ui::setTag(Fond, ui::tag(Visu));
    } else {
        // Fond already shows the main picture, so there is nothing to restore and the setting is
        // left as it is.
        if (ui::tag(Fond).isEmpty()) return;
        Fond->setImageFond(imageFondPrincipale());
        ui::setTag(Fond, QString());
    }
    param::setApercu(valeur != 0 ? -1 : 0);
}

void Textures::TextureSuppl_Click(bool valeur) {
    // Only the press acts; the release raises clic(false) and is ignored here.
    if (!valeur) return;
    const QString fichier = ui::fichierAOuvrir(T_Libelle[0], T_Libelle[1], Etat().DossierDonnees);
    if (!fichier.isEmpty()) {
        if (const auto ligne = textures::AjouterTexture(fichier)) {
            // The key is the row text in capitals, and indexDeCle finds the new row through it to
            // select it.
            const QString cle = ligne->toUpper();
            ListeFond->ajouter(cle, *ligne);
            ListeFond->selectionner(ListeFond->indexDeCle(cle));
            ListeFond_Click();
        }
    }
    // The button is released in every case, including a cancelled or failed add.
    TextureSuppl->setValeur(false);
}

void Textures::Valider_Click(bool valeur) {
    if (!valeur) return;
    const QString nom = texte::Trim(ui::tag(Visu));
    // A blank tag means nothing is previewed: the button is released and nothing is stored. The
    // untrimmed tag is the one stored below.
    if (nom.isEmpty()) {
        Valider->setValeur(false);
        return;
    }
    const QString chemin = textures::EnregistrerTexture(ui::tag(Visu));
    Frmmain* f = Frmmain::instance();
    QPixmap p;
    // If the load fails, Fond keeps its current picture, and every surface below copies Fond, so
    // they all stay in step.
    if (p.load(chemin)) f->Fond->setImageFond(p);
    const QPixmap fond = f->Fond->imageFond();
    for (ctl::Defilement* s : f->SSScroll) s->setImageFond(fond);
    for (ctl::ListeRapport* l : {f->Liste, f->ListeExL, f->LFilms}) l->setImageFond(fond);
    Fond->setImageFond(fond);
    Valider->setValeur(false);
    // The dialog's own background and list take the applied texture too.
    ListeFond->setImageFond(fond);
}
