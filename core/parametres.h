#pragma once
// The program's per-user settings: every section and key, with its default.
// Values are text; numbers are written without a leading blank.

#include <QString>
#include <QStringList>
#include <optional>

namespace param {

QString lire(const QString& section, const QString& cle, const QString& defaut);
void ecrire(const QString& section, const QString& cle, const QString& valeur);
void ecrire(const QString& section, const QString& cle, int valeur);
// "Vrai" or "Faux".
QString texteVerite(bool v);

// Settings
int Tris();  // view code of the upper list, default 0
// The same, nothing when the stored text is not a number.
std::optional<int> TrisNumerique();
void setTris(int vue);
bool SplashAuto(bool defaut);  // "1"/"0" or "Vrai"/"Faux"
void setSplashAuto(const QString& valeur);
bool FirstTime();  // true once the stored value reads as the number 1
void setFirstTime(const QString& valeur);
QString FondScreen();  // full path of the background picture, "" for none
void setFondScreen(const QString& chemin);
QString RepFondScreenParDefaut();  // data folder + "/Fond Ecran/"
QString RepFondScreen();
void setRepFondScreen(const QString& dossier);
int Apercu();  // default 1
void setApercu(int v);
bool Loop();  // default false
void setLoop(bool v);
int TriImp();  // 0 by album title, 1 by series
void setTriImp(int v);
// The folder of the last backup, where the backup and restore dialogs open;
// "" before the first backup.
QString DossierSauvegarde();
void setDossierSauvegarde(const QString& dossier);
// The collection found beside the executable that the user was told of
// (the data folder holding a collection of its own), "" for none.
QString AutreCollection();
void setAutreCollection(const QString& chemin);
// How the program last left its collection file (see
// dao::EtatConnuDuFichier), "" before the first start.
QString EtatBase();
void setEtatBase(const QString& etat);
// The comics web shop's address with its scheme, default "http://www.bdnet.com".
QString SiteBDNet();
void setSiteBDNet(const QString& adresse);
// The address "Site Web" opens; "" (the default) opens the help page that
// comes with the program instead.
QString SiteAuteur();
void setSiteAuteur(const QString& adresse);

// Impression: " 0" to " 19", the list dialog's field boxes.
QString cleImpression(int index);
int Impression(int index);
void setImpression(int index, int valeur);

// Color
qint64 Forecolor();  // Windows RGB, default 0
void setForecolor(qint64 rgb);
bool FontBold();  // only "Vrai" counts as set
void setFontBold(bool v);
bool FontItalic();
void setFontItalic(bool v);
int FontSize();  // default 10
void setFontSize(int points);
QString FontName();  // default "Verdana"
void setFontName(const QString& nom);

// Splash
int Splash();  // auto-size of the dialogs' frame picture, default 0

// Redimension
int RedimensionHeight();  // twips taken off the screen height, default 0

}  // namespace param
