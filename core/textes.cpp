#include "core/textes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTranslator>
#include <cmath>

#include "platform/interaction/dialoguefichier.h"
#include "stockage/texte.h"

namespace {
const QString kSeparateur = QStringLiteral(":#:");
// The index part of the line that names a language file's language.
const QString kLangue = QStringLiteral("Langue");
}  // namespace

bool AppliquerLigneLangue(const QString& ligne) {
    const int premier = ligne.indexOf(kSeparateur);
    if (premier < 0) return false;
    const QString indexTexte = ligne.left(premier);
    QString valeur = ligne.mid(premier + kSeparateur.size());
    const int second = valeur.indexOf(kSeparateur);
    if (second >= 0) valeur.truncate(second);
    valeur.remove('\t');
    valeur = texte::Trim(valeur);
    // The file's language: a language code ("fr", "pt_BR").
    if (texte::Trim(indexTexte).compare(kLangue, Qt::CaseInsensitive) == 0) {
        static const QRegularExpression code(QStringLiteral("^[A-Za-z]{2,3}([_-][A-Za-z]{2,4})?$"));
        if (!code.match(valeur).hasMatch()) return false;
        valeur.replace('-', '_');
        const qsizetype pays = valeur.indexOf('_');
        Etat().LangueTextes =
            pays < 0 ? valeur.toLower() : valeur.left(pays).toLower() + valeur.mid(pays);
        return true;
    }
    const auto n = texte::EnNombre(texte::Trim(indexTexte));
    if (!n) return false;
    // The range is checked on the rounded number itself, so that a number
    // beyond every integer type is never converted.
    const double arrondi = std::nearbyint(*n);
    if (!(arrondi >= 0 && arrondi < NombreTextes)) return false;
    Etat().TableTraduction[static_cast<int>(arrondi)] = valeur;
    return true;
}

bool ChargerFichierLangue(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray octets = f.readAll();
    if (f.error() != QFileDevice::NoError) return false;
    Etat().LangueTextes.clear();  // unless the file names it
    for (const QString& ligne : texte::Lignes(texte::DepuisWindows1252(octets)))
        AppliquerLigneLangue(ligne);
    return true;
}

void ChargerTextesAuDemarrage() {
    const QString chemin = CheminDonnees("defaut.lng");
    const QFileInfo fi(chemin);
    if (fi.exists() && fi.isFile() && !fi.isHidden() && ChargerFichierLangue(chemin)) return;
    ChargerTextesParDefaut();
}

namespace {

QString DossierTraductionsQt() {
    const QString& choisi = Etat().DossierTraductionsQt;
    return choisi.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : choisi;
}

// A button text without its shortcut mark ("&Oui" gives "Oui").
QString sansRaccourci(QString s) {
    return s.remove('&').trimmed();
}

QString langueDesMots(const QString& oui, const QString& non) {
    const auto pareil = [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    };
    // The built-in texts are French; Qt's own texts are English.
    if (pareil(oui, TexteParDefaut(187)) && pareil(non, TexteParDefaut(188)))
        return QStringLiteral("fr");
    if (pareil(oui, QStringLiteral("Yes")) && pareil(non, QStringLiteral("No")))
        return QStringLiteral("en");
    const QDir dossier(DossierTraductionsQt());
    // French first, the built-in texts' language: the usual start reads one
    // catalogue, not every one before it in name order.
    QStringList catalogues =
        dossier.entryList({QStringLiteral("qtbase_*.qm")}, QDir::Files, QDir::Name);
    if (catalogues.removeOne(QStringLiteral("qtbase_fr.qm")))
        catalogues.prepend(QStringLiteral("qtbase_fr.qm"));
    for (const QString& f : std::as_const(catalogues)) {
        QTranslator t;
        if (!t.load(dossier.filePath(f))) continue;
        const QString o = sansRaccourci(t.translate("QPlatformTheme", "&Yes"));
        const QString n = sansRaccourci(t.translate("QPlatformTheme", "&No"));
        if (!o.isEmpty() && pareil(o, oui) && pareil(n, non))
            return f.mid(7, f.size() - 7 - 3);  // qtbase_<code>.qm
    }
    return QStringLiteral("en");
}

}  // namespace

QString LangueInterface() {
    if (!Etat().LangueTextes.isEmpty()) return Etat().LangueTextes;
    const QString oui = texte::Trim(Texte(187)), non = texte::Trim(Texte(188));
    // The answer depends only on the two words and the catalogues: each pair
    // is looked up once.
    static QHash<QString, QString> connues;
    const QString cle = oui + QChar(0) + non + QChar(0) + DossierTraductionsQt();
    auto it = connues.constFind(cle);
    if (it == connues.constEnd()) it = connues.insert(cle, langueDesMots(oui, non));
    return *it;
}

QLocale LocaleInterface() {
    return QLocale(LangueInterface());
}

void AppliquerLangueQt() {
    auto& installees = Etat().TraductionsQt;
    installees.clear();                // a translator leaves the application with its object
    ui::setLangue(LocaleInterface());  // dates and sizes of the file dialogs
    if (!QCoreApplication::instance()) return;
    const QString langue = LangueInterface();
    for (const QString& catalogue : {QStringLiteral("qt_"), QStringLiteral("qtwebengine_")}) {
        auto t = std::make_shared<QTranslator>();
        if (t->load(catalogue + langue, DossierTraductionsQt()) &&
            QCoreApplication::installTranslator(t.get()))
            installees.push_back(t);
    }
}

void Main(const std::function<void()>& ouvrirFenetrePrincipale) {
    ChargerTextesAuDemarrage();
    AppliquerLangueQt();
    if (ouvrirFenetrePrincipale) ouvrirFenetrePrincipale();
}
