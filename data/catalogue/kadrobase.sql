-- The reference catalogue: one row per known album, read by quick creation
-- and never written by the program.
--
-- Tome, Serie, Dateparu, Genre, Dessin, Scena, Editeur, Carton and Couleur
-- hold their text scrambled by the program's own character shift and are
-- compared character code by character code. Numero, Titre and Integrale are
-- plain; Integrale is a Yes/No value (-1 true, 0 false).

CREATE TABLE Kadro (
    Numero INTEGER NOT NULL PRIMARY KEY,
    Titre TEXT COLLATE NOCASE,
    Tome TEXT,
    Serie TEXT,
    Dateparu TEXT,
    Genre TEXT,
    Dessin TEXT,
    Scena TEXT,
    Editeur TEXT,
    Carton TEXT,
    Couleur TEXT,
    Integrale YESNO NOT NULL DEFAULT 0 CHECK (Integrale IN (-1, 0))
);
CREATE INDEX idx_Kadro_Serie ON Kadro (Serie);
