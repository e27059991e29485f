#include "creation/bdnet_page.h"

#include <QStringList>

#include "platform/texte.h"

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
    QString t = texte;
    for (;;) {
        const qsizetype debut = t.indexOf('<');
        if (debut < 0) break;
        const qsizetype fin = t.indexOf('>', debut);
        if (fin < 0) break;
        t.remove(debut, fin - debut + 1);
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

    while (suivante < lignes.size()) {
        ligne = lignes[suivante++];
        bas = ligne.toLower();

        if (ContientTexte("<h2>", bas)) ExtraireEntre("<h2>", bas, v.titre, "</h2>");

        if (texte::EstVide(v.serie) && ContientTexte(MarqueurSerie, bas)) {
            ExtraireEntre(MarqueurSerie, bas, v.serie, "</span>");
            const qsizetype tome = v.serie.indexOf("(tome", 0, Qt::CaseInsensitive);
            if (tome >= 0) v.serie.truncate(tome);
        }

        if (ContientTexte("(tome", bas)) ExtraireEntre("(tome", bas, v.numero, ")");

        if (ContientTexte("prix public : </span>", bas))
            ExtraireEntre("prix public : </span>", bas, v.prix, "&euro;");

        if (ContientTexte("paru ", bas) || ContientTexte("parution", bas))
            ExtraireEntre("</span>", bas, v.dateParution, "</span>");

        if (ContientTexte("dessinateur : </span>", bas))
            ExtraireEntre("dessinateur : </span>", bas, v.dessinateur, "</a>");

        if (ContientTexte("dessinateurs : </span>", bas)) {
            QString nom;
            ExtraireEntre("dessinateurs : </span>", bas, nom, "</a>");
            v.dessinateur = texte::EstVide(v.dessinateur) ? nom : v.dessinateur + ", " + nom;
        }

        if (ContientTexte("scénaristes :", bas))
            ExtraireEntre("scénaristes :", bas, v.scenariste, "</a>");
        else if (ContientTexte("scénariste :", bas))
            ExtraireEntre("scénariste :", bas, v.scenariste, "</a>");

        if (ContientTexte("genre :", bas)) ExtraireEntre("genre :", bas, v.genre, "</a>");

        if (texte::EstVide(v.editeur) && ContientTexte("editeur :", bas)) {
            lireLigneSuivante();
            ExtraireEntre(" >", bas, v.editeur, "</a>");
        }

        if (texte::EstVide(v.publicVise) && ContientTexte("public :", bas)) {
            lireLigneSuivante();
            ExtraireEntre(" >", bas, v.publicVise, "</a>");
        }

        if (texte::EstVide(v.type) && ContientTexte(MarqueurType, ligne)) {
            ExtraireEntre(MarqueurType, ligne, v.type, "</span>");
            if (v.type.contains("en couleur", Qt::CaseSensitive)) v.couleur = CouleurAlbum;
            if (v.type.contains("cartonnée", Qt::CaseSensitive)) v.couleur = CouleurAlbum;
        }

        if (texte::EstVide(code) && ContientTexte(MarqueurImage, bas)) {
            ExtraireEntre(MarqueurImage, bas, code, FinImage);
            v.couvertures.append({code, v.titre});
        }
    }
    return v;
}

}  // namespace bdnet
