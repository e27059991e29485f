#include "creation/bdnet_page.h"

#include <QStringList>
#include <QStringMatcher>

#include "stockage/texte.h"

namespace bdnet {

namespace {

const QString MarqueurSerie = QStringLiteral("<h1>Série&nbsp;");
const QString MarqueurType = QStringLiteral("<span class=\"infoliste\">Album");
const QString CouleurAlbum = QStringLiteral("Album en couleur");

// Length of the UTF-8 sequence led by a byte, 0 when it cannot lead one.
int longueurSequence(unsigned char b) {
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    return 0;
}

// Valid UTF-8, the last sequence allowed to be cut short by the end.
bool estUtf8(const QByteArray& octets) {
    const int n = octets.size();
    int i = 0;
    while (i < n) {
        const unsigned char b = static_cast<unsigned char>(octets[i]);
        const int longueur = longueurSequence(b);
        if (longueur == 0) return false;
        for (int k = 1; k < longueur; ++k) {
            if (i + k >= n) return true;  // cut by the end of the page
            const unsigned char suite = static_cast<unsigned char>(octets[i + k]);
            if ((suite & 0xC0) != 0x80) return false;
            // Overlong forms, surrogates and code points past U+10FFFF.
            if (k == 1 && ((b == 0xE0 && suite < 0xA0) || (b == 0xED && suite > 0x9F) ||
                           (b == 0xF0 && suite < 0x90) || (b == 0xF4 && suite > 0x8F)))
                return false;
        }
        i += longueur;
    }
    return true;
}

}  // namespace

bool EstPageAlbum(const QString& adresse) {
    return adresse.contains(MarqueurPageAlbum, Qt::CaseSensitive);
}

QString DecoderPage(const QByteArray& octets) {
    QByteArray corps = octets;
    if (corps.startsWith("\xEF\xBB\xBF")) corps.remove(0, 3);
    if (estUtf8(corps)) return QString::fromUtf8(corps);
    return texte::DepuisWindows1252(corps);
}

bool ContientTexte(const QString& marqueur, const QString& texte) {
    return texte.contains(marqueur, Qt::CaseInsensitive);
}

QString SupprimerBalises(const QString& texte) {
    // One pass: what lies before each "<" is kept, the tag up to its ">" is
    // skipped, and the search goes on after it.
    QString t;
    t.reserve(texte.size());
    qsizetype depuis = 0;
    for (;;) {
        const qsizetype debut = texte.indexOf('<', depuis);
        const qsizetype fin = debut < 0 ? -1 : texte.indexOf('>', debut);
        if (fin < 0) {
            t += QStringView(texte).mid(depuis);
            break;
        }
        t += QStringView(texte).mid(depuis, debut - depuis);
        depuis = fin + 1;
    }
    return t;
}

void ExtraireEntre(const QString& debut, const QString& texte, QString& valeur,
                   const QString& fin) {
    if (!texte::EstVide(valeur)) return;
    const qsizetype pos = texte.indexOf(debut, 0, Qt::CaseInsensitive);
    if (pos < 0) return;
    const qsizetype depart = pos + debut.size();
    const qsizetype arrivee = texte.indexOf(fin, depart, Qt::CaseInsensitive);
    if (arrivee >= 0) valeur = texte::Trim(texte.mid(depart, arrivee - depart));
    valeur = SupprimerBalises(valeur);
}

LectureAlbum TraiterUnAlbum(const QByteArray& page) {
    const QStringList lignes = texte::Lignes(DecoderPage(page));
    LectureAlbum v;
    QString code;  // picture code of this reading
    qsizetype suivante = 0;

    // The next-line rule: the line after the current one replaces it. On the
    // last line there is none, and the value is read from nothing.
    QString ligne, bas;
    auto lireLigneSuivante = [&]() {
        if (suivante < lignes.size()) {
            ligne = lignes[suivante++];
            bas = ligne.toLower();
        } else {
            ligne.clear();
            bas.clear();
        }
    };

    // Every marker is looked for in the lower-cased line, itself in lower
    // case: the same as ignoring case, with one pass over the line per
    // marker. The type's marker is also found this way before the type is
    // cut from the line as it stands.
    struct Marqueur {
        QStringMatcher m;
        explicit Marqueur(const QString& texte) : m(texte.toLower()) {}
    };
    const auto dans = [&bas](const Marqueur& marqueur) { return marqueur.m.indexIn(bas) >= 0; };
    const Marqueur h2(QStringLiteral("<h2>")), serie(MarqueurSerie), tome(QStringLiteral("(tome")),
        prix(QStringLiteral("prix public : </span>")), paru(QStringLiteral("paru ")),
        parution(QStringLiteral("parution")), dessinateur(QStringLiteral("dessinateur : </span>")),
        dessinateurs(QStringLiteral("dessinateurs : </span>")),
        scenaristes(QStringLiteral("scénaristes :")), scenariste(QStringLiteral("scénariste :")),
        genre(QStringLiteral("genre :")), editeur(QStringLiteral("editeur :")),
        publicVise(QStringLiteral("public :")), type(MarqueurType), image(MarqueurImage);

    while (suivante < lignes.size()) {
        ligne = lignes[suivante++];
        bas = ligne.toLower();

        if (dans(h2)) ExtraireEntre("<h2>", bas, v.titre, "</h2>");

        if (texte::EstVide(v.serie) && dans(serie)) {
            ExtraireEntre(MarqueurSerie, bas, v.serie, "</span>");
            const qsizetype tome = v.serie.indexOf("(tome", 0, Qt::CaseInsensitive);
            if (tome >= 0) v.serie.truncate(tome);
        }

        if (dans(tome)) ExtraireEntre("(tome", bas, v.numero, ")");

        if (dans(prix)) ExtraireEntre("prix public : </span>", bas, v.prix, "&euro;");

        if (dans(paru) || dans(parution)) ExtraireEntre("</span>", bas, v.dateParution, "</span>");

        if (dans(dessinateur)) ExtraireEntre("dessinateur : </span>", bas, v.dessinateur, "</a>");

        if (dans(dessinateurs)) {
            QString nom;
            ExtraireEntre("dessinateurs : </span>", bas, nom, "</a>");
            if (texte::EstVide(v.dessinateur)) {
                v.dessinateur = nom;
            } else {
                v.dessinateur += QStringLiteral(", ");
                v.dessinateur += nom;
            }
        }

        if (dans(scenaristes))
            ExtraireEntre("scénaristes :", bas, v.scenariste, "</a>");
        else if (dans(scenariste))
            ExtraireEntre("scénariste :", bas, v.scenariste, "</a>");

        if (dans(genre)) ExtraireEntre("genre :", bas, v.genre, "</a>");

        if (texte::EstVide(v.editeur) && dans(editeur)) {
            lireLigneSuivante();
            ExtraireEntre(" >", bas, v.editeur, "</a>");
        }

        if (texte::EstVide(v.publicVise) && dans(publicVise)) {
            lireLigneSuivante();
            ExtraireEntre(" >", bas, v.publicVise, "</a>");
        }

        if (texte::EstVide(v.type) && dans(type)) {
            ExtraireEntre(MarqueurType, ligne, v.type, "</span>");
            if (v.type.contains("en couleur", Qt::CaseSensitive)) v.couleur = CouleurAlbum;
            if (v.type.contains("cartonnée", Qt::CaseSensitive)) v.couleur = CouleurAlbum;
        }

        if (texte::EstVide(code) && dans(image)) {
            ExtraireEntre(MarqueurImage, bas, code, FinImage);
            v.couvertures.append({code, v.titre});
        }
    }
    return v;
}

}  // namespace bdnet
