#pragma once
// The kit's report list: rows of texts in columns, each row found by its
// key, with an icon, a check box, its own colour and boldness, renamed in
// place, and found by the letters typed as names are compared.

#include <QAbstractItemDelegate>
#include <QColor>
#include <QElapsedTimer>
#include <QHash>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QTreeView>
#include <unordered_map>
#include <vector>

namespace ctl {

class ListeImages;
class DelegueEdition;

// A report list: columns added by code; items with a unique key, a text
// (first column), further column texts, a small icon from an image list,
// a check box, and their own text colour and boldness. Indices start at 1.
class ListeRapport : public QTreeView {
    Q_OBJECT
  public:
    struct Element {
        QString cle;
        QStringList textes;
        int icone = 0;
        bool coche = false;
        QColor couleur;  // invalid: the list's text colour
        bool gras = false;
    };
    static Element element(const QString& cle, const QString& texte, int icone = 0) {
        Element e;
        e.cle = cle;
        e.textes << texte;
        e.icone = icone;
        return e;
    }

    Q_INVOKABLE explicit ListeRapport(QWidget* parent = nullptr);
    ~ListeRapport() override;

    void ajouterColonne(const QString& titre, int largeurTwips);
    int nombreColonnes() const;
    void setLargeurColonne(int colonne, int twips);
    int largeurColonne(int colonne) const;
    QString titreColonne(int colonne) const;
    void setTitreColonne(int colonne, const QString& titre);

    void effacer();
    // Appends an item and returns its index; 0 (nothing added) when the key
    // is already used.
    int ajouter(const QString& cle, const QString& texte, int icone = 0);
    // Appends many items at once (keys already used are skipped).
    void ajouterTout(std::vector<Element> elements);
    bool retirer(int index);
    int nombre() const;
    const Element* elementListe(int index) const;
    QString cle(int index) const;
    QString texte(int index) const;
    void setTexte(int index, const QString& t);
    int icone(int index) const;
    int indexDeCle(const QString& cle) const;  // 0 when absent

    int selection() const;  // 0 when nothing is selected
    void selectionner(int index);
    QString texteSelection() const;
    QString cleSelection() const;

    bool casesACocher() const { return cases_; }
    void setCasesACocher(bool c);
    bool coche(int index) const;
    void setCoche(int index, bool c);

    QColor couleurTexte() const { return couleurTexte_; }
    void setCouleurTexte(const QColor& c);
    QColor couleurElement(int index) const;  // the colour the item shows
    void setCouleurElement(int index, const QColor& c);
    bool grasElement(int index) const;
    void setGrasElement(int index, bool g);

    ListeImages* images() const { return images_; }
    void setImages(ListeImages* l);
    QPixmap imageFond() const { return imageFond_; }
    void setImageFond(const QPixmap& p);

    // Automatic: a click on the selected item starts renaming it. Manual:
    // only commencerEdition() does.
    bool editionAuto() const { return editionAuto_; }
    void setEditionAuto(bool a);
    bool commencerEdition();
    // The text box of the rename in progress, or nullptr.
    QLineEdit* editeurEnCours() const;
    // Closes the rename in progress without storing its text.
    void annulerEdition();

    // Letters typed in quick succession select the next item whose text
    // begins with them, texts compared as names are (canonical composition,
    // letter case folded; accents count); the same letter again goes on to
    // the next item beginning with it.
    void keyboardSearch(const QString& saisie) override;

  signals:
    void clic();
    void sourisEnfoncee(Qt::MouseButton bouton, QPoint global);
    void sourisRelachee(Qt::MouseButton bouton, QPoint global);
    void toucheEnfoncee(int touche, Qt::KeyboardModifiers modificateurs);
    void toucheRelachee(int touche, Qt::KeyboardModifiers modificateurs);
    void focusRecu();
    // The current item moved by a key (an arrow, Home, End, a page key, or
    // letters typed to find an item); a click raises clic() instead.
    void deplacementClavier();
    // The end of a rename: the handler may replace the text or cancel; the
    // item then shows the text unless cancelled.
    void finEdition(int index, QString* texte, bool* annuler);

  protected:
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;
    bool event(QEvent* e) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modificateurs) override;
    void closeEditor(QWidget* editeur, QAbstractItemDelegate::EndEditHint suite) override;

  private:
    class Modele;
    friend class Modele;
    friend class DelegueEdition;
    QPointer<QLineEdit> editeur_;
    Modele* modele_;
    std::vector<Element> elements_;
    // Keys are hashed without the process's random seed, which would make
    // filling a long list several times slower.
    struct HachageCle {
        size_t operator()(const QString& cle) const noexcept { return qHash(cle, 0); }
    };
    std::unordered_map<QString, int, HachageCle> indexCles_;  // key -> position from 0
    QStringList titres_;
    QList<int> largeursTwips_;
    ListeImages* images_ = nullptr;
    QPixmap imageFond_;
    QColor couleurTexte_ = Qt::black;
    bool cases_ = false;
    bool editionAuto_ = false;
    QString recherche_;  // the letters typed so far
    QElapsedTimer frappe_;
    void reindexer();
    void rafraichir(int index);
    // True when the view shortens the text of this cell.
    bool texteCoupe(const QModelIndex& i) const;
};

}  // namespace ctl
