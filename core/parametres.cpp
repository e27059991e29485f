/*
 * Reads and writes the program's per-user settings through reglages, under the product title, with
 * one getter and setter per key and its default. Numbers are read by reglages::lireNombre, which
 * falls back to the default. Booleans are read by lireVerite or by comparing with "Vrai", and
 * texteVerite writes them as "Vrai" or "Faux". Every value, numbers included, is stored as text
 * through ecrire.
 */
#include "core/parametres.h"

#include <climits>

#include "core/etat.h"
#include "stockage/reglages.h"
#include "stockage/texte.h"

namespace param {

QString lire(const QString& section, const QString& cle, const QString& defaut) {
    return reglages::lire(TitreProduit, section, cle, defaut);
}

void ecrire(const QString& section, const QString& cle, const QString& valeur) {
    reglages::ecrire(TitreProduit, section, cle, valeur);
}

void ecrire(const QString& section, const QString& cle, int valeur) {
    ecrire(section, cle, QString::number(valeur));
}

QString texteVerite(bool v) {
    return v ? QStringLiteral("Vrai") : QStringLiteral("Faux");
}

namespace {
int nombre(const QString& section, const QString& cle, int defaut) {
    // The default is used twice: as text when the key is absent, and as the fallback when the
    // stored text is not a number.
    return reglages::lireNombre(lire(section, cle, QString::number(defaut)), defaut);
}
}  // namespace

int Tris() {
    return nombre("Settings", "Tris", 0);
}
std::optional<int> TrisNumerique() {
    // Stored text that is not a number gives nothing here, where Tris falls back to its default.
    const auto n = texte::EnNombre(lire("Settings", "Tris", "0"));
    if (!n) return std::nullopt;
    const qint64 v = texte::ArrondiPair(*n);
    // A rounded value outside int range, such as 1e12, also gives nothing, so the narrowing that
    // follows never overflows.
    if (v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}
void setTris(int vue) {
    ecrire("Settings", "Tris", vue);
}

bool SplashAuto(bool defaut) {
    // The default is given as "1" or "0" text, so an absent key reads back as the default.
    return reglages::lireVerite(lire("Settings", "SplashAuto", defaut ? "1" : "0"), defaut);
}
void setSplashAuto(const QString& valeur) {
    ecrire("Settings", "SplashAuto", valeur);
}

bool FirstTime() {
    // Only the number 1 counts; 0, 2 or text that is not a number reads as false.
    return nombre("Settings", "FirstTime", 0) == 1;
}
void setFirstTime(const QString& valeur) {
    ecrire("Settings", "FirstTime", valeur);
}

QString FondScreen() {
    return lire("Settings", "FondScreen", QString());
}
void setFondScreen(const QString& chemin) {
    ecrire("Settings", "FondScreen", chemin);
}

QString RepFondScreenParDefaut() {
    // The trailing "/" lets callers append a file name directly.
    return CheminDonnees("Fond Ecran") + "/";
}
QString RepFondScreen() {
    return lire("Settings", "RepFondScreen", RepFondScreenParDefaut());
}
void setRepFondScreen(const QString& dossier) {
    ecrire("Settings", "RepFondScreen", dossier);
}

QString DossierSauvegarde() {
    return lire("Settings", "DossierSauvegarde", QString());
}
void setDossierSauvegarde(const QString& dossier) {
    ecrire("Settings", "DossierSauvegarde", dossier);
}

QString AutreCollection() {
    return lire("Settings", "AutreCollection", QString());
}
void setAutreCollection(const QString& chemin) {
    ecrire("Settings", "AutreCollection", chemin);
}

QString EtatBase() {
    return lire("Settings", "EtatBase", QString());
}
void setEtatBase(const QString& etat) {
    ecrire("Settings", "EtatBase", etat);
}

int Apercu() {
    return nombre("Settings", "Apercu", 1);
}
void setApercu(int v) {
    ecrire("Settings", "Apercu", v);
}

bool Loop() {
    // The default is "Faux", the same form setLoop writes.
    return reglages::lireVerite(lire("Settings", "Loop", "Faux"), false);
}
void setLoop(bool v) {
    ecrire("Settings", "Loop", texteVerite(v));
}

int TriImp() {
    return nombre("Settings", "TriImp", 0);
}
void setTriImp(int v) {
    ecrire("Settings", "TriImp", v);
}

QString SiteBDNet() {
    return lire("Settings", "SiteBDNet", "http://www.bdnet.com");
}
void setSiteBDNet(const QString& adresse) {
    ecrire("Settings", "SiteBDNet", adresse);
}

QString SiteAuteur() {
    return lire("Settings", "SiteAuteur", "");
}
void setSiteAuteur(const QString& adresse) {
    ecrire("Settings", "SiteAuteur", adresse);
}

QString cleImpression(int index) {
    // Index 5 gives " 5"; a negative index such as -1 gives "-1" with no blank.
    return (index >= 0 ? " " : "") + QString::number(index);
}
int Impression(int index) {
    return nombre("Impression", cleImpression(index), 0);
}
void setImpression(int index, int valeur) {
    ecrire("Impression", cleImpression(index), valeur);
}

qint64 Forecolor() {
    const QString t = lire("Color", "Forecolor", "0");
    bool ok = false;
    // The text is trimmed first. Text that is not a whole number, or one beyond qint64, reads as
    // 0.
    const qint64 v = t.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}
void setForecolor(qint64 rgb) {
    ecrire("Color", "Forecolor", QString::number(rgb));
}

bool FontBold() {
    // The comparison is exact, so "vrai" or "1" reads as false.
    return lire("Color", "FontBold", "Faux") == "Vrai";
}
void setFontBold(bool v) {
    ecrire("Color", "FontBold", texteVerite(v));
}
bool FontItalic() {
    return lire("Color", "FontItalic", "Faux") == "Vrai";
}
void setFontItalic(bool v) {
    ecrire("Color", "FontItalic", texteVerite(v));
}

int FontSize() {
    // Default 10.
    return nombre("Color", "FontSize", 10);
}
void setFontSize(int points) {
    ecrire("Color", "FontSize", points);
}
QString FontName() {
    return lire("Color", "FontName", "Verdana");
}
void setFontName(const QString& nom) {
    ecrire("Color", "FontName", nom);
}

int Splash() {
    return nombre("Splash", "Splash", 0);
}

int RedimensionHeight() {
    return nombre("Redimension", "Height", 0);
}

}  // namespace param
