-- The collection database: one file holding the whole collection.
--
-- Kinds: INTEGER is a 32-bit whole number (keys are allocated by the program
-- as the largest key plus 1); YESNO holds -1 for true and 0 for false; TEXT
-- and LONGTEXT are texts compared without regard to (ASCII) case; NumeroAlbum2
-- is a one-character sort key compared by character code.
-- Link tables have no key of their own: one row per link.
--
-- Names are ordered and found through a key column: NomTri beside Nom
-- (PrenomTri beside Prenom, TAlbumTri beside TAlbum) holds the name's
-- weights for French order (letters and signs, then accents, then case and
-- form, each level ended by char(1)), a tab, and the name as it is stored.
-- It uses the default collation, so any SQLite tool reads and checks the
-- file. The program writes it with the name, and puts right a key that
-- another tool left stale (one that does not name its row's name) when it
-- next opens the file.
--
-- What a file of an earlier form may lack, which the start-up upgrade makes
-- (so a copy to restore may lack it too), is noted after the statement that
-- makes it, on a line of its own that the program reads:
--   -- upgrade adds: Table.Column, Table
-- a column the upgrade appends (with its definition here), or a whole table.
-- The name keys' columns (NomTri...) are the upgrade's too, without a note.
--
-- user_version 2: the form with name keys that name their name.
PRAGMA user_version = 2;

CREATE TABLE Album (
    Num INTEGER NOT NULL PRIMARY KEY,
    NAlbum TEXT COLLATE NOCASE,
    QualKadro INTEGER CHECK (typeof(QualKadro) IN ('integer', 'null')),
    NbPage TEXT COLLATE NOCASE,
    ISBN TEXT COLLATE NOCASE,
    Histoire LONGTEXT COLLATE NOCASE,
    Commentaire LONGTEXT COLLATE NOCASE,
    NPays INTEGER CHECK (typeof(NPays) IN ('integer', 'null')),
    EtatKadro INTEGER CHECK (typeof(EtatKadro) IN ('integer', 'null')),
    DepotL TEXT COLLATE NOCASE,
    NCouverture INTEGER CHECK (typeof(NCouverture) IN ('integer', 'null')),
    DPret TEXT COLLATE NOCASE,
    NPret INTEGER CHECK (typeof(NPret) IN ('integer', 'null')),
    DA TEXT COLLATE NOCASE,
    PrixA TEXT COLLATE NOCASE,
    ISSN TEXT COLLATE NOCASE,
    Dateparu TEXT COLLATE NOCASE,
    Broche YESNO NOT NULL DEFAULT 0 CHECK (Broche IN (-1, 0)),
    Couleur INTEGER CHECK (typeof(Couleur) IN ('integer', 'null')),
    Integrale YESNO NOT NULL DEFAULT 0 CHECK (Integrale IN (-1, 0)),
    SerieLim YESNO NOT NULL DEFAULT 0 CHECK (SerieLim IN (-1, 0)),
    EDitOrig YESNO NOT NULL DEFAULT 0 CHECK (EDitOrig IN (-1, 0)),
    HSerie YESNO NOT NULL DEFAULT 0 CHECK (HSerie IN (-1, 0)),
    NGenre INTEGER CHECK (typeof(NGenre) IN ('integer', 'null')),
    NEdit INTEGER CHECK (typeof(NEdit) IN ('integer', 'null')),
    NumSerie INTEGER CHECK (typeof(NumSerie) IN ('integer', 'null')),
    NDessin INTEGER CHECK (typeof(NDessin) IN ('integer', 'null')),
    NScen INTEGER CHECK (typeof(NScen) IN ('integer', 'null')),
    NColor INTEGER CHECK (typeof(NColor) IN ('integer', 'null')),
    Coffret YESNO NOT NULL DEFAULT 0 CHECK (Coffret IN (-1, 0))
);
-- upgrade adds: Album.Coffret
CREATE INDEX idx_Album_NAlbum ON Album (NAlbum);
CREATE INDEX idx_Album_NPays ON Album (NPays);
CREATE INDEX idx_Album_NPret ON Album (NPret);
CREATE INDEX idx_Album_NGenre ON Album (NGenre);
CREATE INDEX idx_Album_NEdit ON Album (NEdit);
CREATE INDEX idx_Album_NumSerie ON Album (NumSerie);
CREATE INDEX idx_Album_NDessin ON Album (NDessin);
CREATE INDEX idx_Album_NScen ON Album (NScen);
CREATE INDEX idx_Album_NColor ON Album (NColor);

CREATE TABLE LAlbums (
    NAlbum INTEGER CHECK (typeof(NAlbum) IN ('integer', 'null')),
    TAlbum TEXT COLLATE NOCASE,
    Photo1 TEXT COLLATE NOCASE,
    Photo2 TEXT COLLATE NOCASE,
    Histoire LONGTEXT COLLATE NOCASE,
    dedi1 TEXT COLLATE NOCASE,
    dedi2 TEXT COLLATE NOCASE,
    LieuD TEXT COLLATE NOCASE,
    DateD TEXT COLLATE NOCASE,
    EtatD INTEGER CHECK (typeof(EtatD) IN ('integer', 'null')),
    TAlbumTri TEXT
);
CREATE INDEX idx_LAlbums_NAlbum ON LAlbums (NAlbum);
CREATE INDEX idx_LAlbums_TAlbumTri ON LAlbums (TAlbumTri, TAlbum, NAlbum);

CREATE TABLE Serie (
    NSerie INTEGER NOT NULL PRIMARY KEY,
    Nom TEXT COLLATE NOCASE,
    NGenre INTEGER CHECK (typeof(NGenre) IN ('integer', 'null')),
    NoteG INTEGER CHECK (typeof(NoteG) IN ('integer', 'null')),
    NoteD INTEGER CHECK (typeof(NoteD) IN ('integer', 'null')),
    NoteS INTEGER CHECK (typeof(NoteS) IN ('integer', 'null')),
    SiteWeb1 TEXT COLLATE NOCASE,
    SiteWeb2 TEXT COLLATE NOCASE,
    Commentaire LONGTEXT COLLATE NOCASE,
    cote INTEGER CHECK (typeof(cote) IN ('integer', 'null')),
    NEditeur INTEGER CHECK (typeof(NEditeur) IN ('integer', 'null')),
    Histoire LONGTEXT COLLATE NOCASE,
    Photo1 TEXT COLLATE NOCASE,
    Photo2 TEXT COLLATE NOCASE,
    NomTri TEXT
);
CREATE INDEX idx_Serie_NomTri ON Serie (NomTri, Nom);
CREATE INDEX idx_Serie_NGenre ON Serie (NGenre);
CREATE INDEX idx_Serie_NEditeur ON Serie (NEditeur);

CREATE TABLE Auteurs (
    NAuteur INTEGER NOT NULL PRIMARY KEY,
    Nom TEXT COLLATE NOCASE,
    Dessin YESNO NOT NULL DEFAULT 0 CHECK (Dessin IN (-1, 0)),
    Scena YESNO NOT NULL DEFAULT 0 CHECK (Scena IN (-1, 0)),
    Color YESNO NOT NULL DEFAULT 0 CHECK (Color IN (-1, 0)),
    Prenom TEXT COLLATE NOCASE,
    SurNom TEXT COLLATE NOCASE,
    DateNaiss TEXT COLLATE NOCASE,
    LieuNaiss TEXT COLLATE NOCASE,
    NPays INTEGER CHECK (typeof(NPays) IN ('integer', 'null')),
    web1 TEXT COLLATE NOCASE,
    web2 TEXT COLLATE NOCASE,
    Photo1 TEXT COLLATE NOCASE,
    Photo2 TEXT COLLATE NOCASE,
    Commentaire LONGTEXT COLLATE NOCASE,
    NomTri TEXT,
    PrenomTri TEXT
);
CREATE INDEX idx_Auteurs_NomTri ON Auteurs (NomTri, PrenomTri);
CREATE INDEX idx_Auteurs_NPays ON Auteurs (NPays);

CREATE TABLE Editeur (
    NEdit INTEGER NOT NULL PRIMARY KEY,
    Nom TEXT COLLATE NOCASE,
    adresse1 TEXT COLLATE NOCASE,
    adresse2 TEXT COLLATE NOCASE,
    ville TEXT COLLATE NOCASE,
    CP TEXT COLLATE NOCASE,
    NPays INTEGER CHECK (typeof(NPays) IN ('integer', 'null')),
    Tel TEXT COLLATE NOCASE,
    Site TEXT COLLATE NOCASE,
    Photo1 TEXT COLLATE NOCASE,
    Photo2 TEXT COLLATE NOCASE,
    NomTri TEXT
);
CREATE INDEX idx_Editeur_NomTri ON Editeur (NomTri, Nom);
CREATE INDEX idx_Editeur_NPays ON Editeur (NPays);

CREATE TABLE ExLibris (
    NExLibris INTEGER NOT NULL PRIMARY KEY,
    Nom TEXT COLLATE NOCASE,
    NSerie INTEGER CHECK (typeof(NSerie) IN ('integer', 'null')),
    NDessin INTEGER CHECK (typeof(NDessin) IN ('integer', 'null')),
    NLibrairie INTEGER CHECK (typeof(NLibrairie) IN ('integer', 'null')),
    DAchat TEXT COLLATE NOCASE,
    PrixA TEXT COLLATE NOCASE,
    Dedicace YESNO NOT NULL DEFAULT 0 CHECK (Dedicace IN (-1, 0)),
    Signe YESNO NOT NULL DEFAULT 0 CHECK (Signe IN (-1, 0)),
    TypeExlibris INTEGER CHECK (typeof(TypeExlibris) IN ('integer', 'null')),
    Comm LONGTEXT COLLATE NOCASE,
    Photo1 TEXT COLLATE NOCASE,
    Photo2 TEXT COLLATE NOCASE,
    NomTri TEXT
);
CREATE INDEX idx_ExLibris_NomTri ON ExLibris (NomTri, Nom);
CREATE INDEX idx_ExLibris_NSerie ON ExLibris (NSerie);
CREATE INDEX idx_ExLibris_NDessin ON ExLibris (NDessin);
CREATE INDEX idx_ExLibris_NLibrairie ON ExLibris (NLibrairie);

CREATE TABLE PresseKadro (
    NPressKadro INTEGER NOT NULL PRIMARY KEY,
    NPresseKadro INTEGER CHECK (typeof(NPresseKadro) IN ('integer', 'null')),
    Nom TEXT COLLATE NOCASE,
    NEdit INTEGER CHECK (typeof(NEdit) IN ('integer', 'null')),
    DAchat TEXT COLLATE NOCASE,
    PrixA TEXT COLLATE NOCASE,
    DepotLegale TEXT COLLATE NOCASE,
    Parution INTEGER CHECK (typeof(Parution) IN ('integer', 'null')),
    Reliure YESNO NOT NULL DEFAULT 0 CHECK (Reliure IN (-1, 0)),
    HS YESNO NOT NULL DEFAULT 0 CHECK (HS IN (-1, 0)),
    Comm LONGTEXT COLLATE NOCASE,
    Photo1 TEXT COLLATE NOCASE,
    Photo2 TEXT COLLATE NOCASE,
    NomTri TEXT
);
CREATE INDEX idx_PresseKadro_NomTri ON PresseKadro (NomTri, Nom);
CREATE INDEX idx_PresseKadro_NEdit ON PresseKadro (NEdit);

CREATE TABLE Genre (
    NGenre INTEGER NOT NULL PRIMARY KEY,
    Nom TEXT COLLATE NOCASE,
    NomTri TEXT
);
CREATE INDEX idx_Genre_NomTri ON Genre (NomTri, Nom);

CREATE TABLE Coll (
    NColl INTEGER NOT NULL PRIMARY KEY,
    Nom TEXT COLLATE NOCASE,
    NomTri TEXT
);
CREATE INDEX idx_Coll_NomTri ON Coll (NomTri, Nom);

CREATE TABLE Pays (
    NPays INTEGER NOT NULL PRIMARY KEY,
    Nom TEXT COLLATE NOCASE,
    NomTri TEXT
);
CREATE INDEX idx_Pays_NomTri ON Pays (NomTri, Nom);

CREATE TABLE Metier (
    NMetier INTEGER NOT NULL PRIMARY KEY,
    Nom TEXT COLLATE NOCASE,
    NomTri TEXT
);
CREATE INDEX idx_Metier_NomTri ON Metier (NomTri, Nom);

CREATE TABLE Pret (
    NPret INTEGER NOT NULL PRIMARY KEY,
    Nom TEXT COLLATE NOCASE,
    NomTri TEXT
);
CREATE INDEX idx_Pret_NomTri ON Pret (NomTri, Nom);

CREATE TABLE Librairie (
    NLibrairie INTEGER NOT NULL PRIMARY KEY,
    Nom TEXT COLLATE NOCASE,
    NomTri TEXT
);
CREATE INDEX idx_Librairie_NomTri ON Librairie (NomTri, Nom);

CREATE TABLE Inter (
    NInter INTEGER NOT NULL PRIMARY KEY,
    Nom TEXT COLLATE NOCASE,
    Prenom TEXT COLLATE NOCASE,
    NomTri TEXT,
    PrenomTri TEXT
);
CREATE INDEX idx_Inter_NomTri ON Inter (NomTri, PrenomTri);

CREATE TABLE SerieAlbums (
    NSerie INTEGER CHECK (typeof(NSerie) IN ('integer', 'null')),
    NAlbum INTEGER CHECK (typeof(NAlbum) IN ('integer', 'null')),
    NumeroAlbum2 TEXT
);
-- upgrade adds: SerieAlbums.NumeroAlbum2
CREATE INDEX idx_SerieAlbums_NSerie ON SerieAlbums (NSerie);
CREATE INDEX idx_SerieAlbums_NAlbum ON SerieAlbums (NAlbum);
CREATE INDEX idx_SerieAlbums_NumeroAlbum2 ON SerieAlbums (NumeroAlbum2);

CREATE TABLE AuteursAlbums (
    NAuteur INTEGER CHECK (typeof(NAuteur) IN ('integer', 'null')),
    NAlbum INTEGER CHECK (typeof(NAlbum) IN ('integer', 'null')),
    Dessin YESNO NOT NULL DEFAULT 0 CHECK (Dessin IN (-1, 0)),
    Scena YESNO NOT NULL DEFAULT 0 CHECK (Scena IN (-1, 0)),
    Color YESNO NOT NULL DEFAULT 0 CHECK (Color IN (-1, 0))
);
CREATE INDEX idx_AuteursAlbums_NAuteur ON AuteursAlbums (NAuteur);
CREATE INDEX idx_AuteursAlbums_NAlbum ON AuteursAlbums (NAlbum);

CREATE TABLE EditeurAlbums (
    NEdit INTEGER CHECK (typeof(NEdit) IN ('integer', 'null')),
    NAlbum INTEGER CHECK (typeof(NAlbum) IN ('integer', 'null'))
);
CREATE INDEX idx_EditeurAlbums_NEdit ON EditeurAlbums (NEdit);
CREATE INDEX idx_EditeurAlbums_NAlbum ON EditeurAlbums (NAlbum);

CREATE TABLE CollAlbums (
    NColl INTEGER CHECK (typeof(NColl) IN ('integer', 'null')),
    NAlbum INTEGER CHECK (typeof(NAlbum) IN ('integer', 'null'))
);
CREATE INDEX idx_CollAlbums_NColl ON CollAlbums (NColl);
CREATE INDEX idx_CollAlbums_NAlbum ON CollAlbums (NAlbum);

CREATE TABLE GenreAlbums (
    NGenre INTEGER CHECK (typeof(NGenre) IN ('integer', 'null')),
    NAlbum INTEGER CHECK (typeof(NAlbum) IN ('integer', 'null'))
);
CREATE INDEX idx_GenreAlbums_NGenre ON GenreAlbums (NGenre);
CREATE INDEX idx_GenreAlbums_NAlbum ON GenreAlbums (NAlbum);

CREATE TABLE PaysAlbum (
    NPays INTEGER CHECK (typeof(NPays) IN ('integer', 'null')),
    NAlbum INTEGER CHECK (typeof(NAlbum) IN ('integer', 'null'))
);
CREATE INDEX idx_PaysAlbum_NPays ON PaysAlbum (NPays);
CREATE INDEX idx_PaysAlbum_NAlbum ON PaysAlbum (NAlbum);

CREATE TABLE CotesAlbum (
    NAlbum INTEGER CHECK (typeof(NAlbum) IN ('integer', 'null')),
    Mois TEXT COLLATE NOCASE,
    Cotes TEXT COLLATE NOCASE
);
CREATE INDEX idx_CotesAlbum_NAlbum ON CotesAlbum (NAlbum);

CREATE TABLE InterMetier (
    NAlbum INTEGER CHECK (typeof(NAlbum) IN ('integer', 'null')),
    NInter INTEGER CHECK (typeof(NInter) IN ('integer', 'null')),
    NMetier INTEGER CHECK (typeof(NMetier) IN ('integer', 'null'))
);
CREATE INDEX idx_InterMetier_NAlbum ON InterMetier (NAlbum);
CREATE INDEX idx_InterMetier_NInter ON InterMetier (NInter);
CREATE INDEX idx_InterMetier_NMetier ON InterMetier (NMetier);

-- Albums whose number or series link changed since the last start: the
-- start-up upgrade computes their sort keys again, then empties the table.
CREATE TABLE CleTriARevoir (
    NAlbum INTEGER
);
-- upgrade adds: CleTriARevoir
CREATE TRIGGER Album_NAlbum_ajout AFTER INSERT ON Album BEGIN
    INSERT INTO CleTriARevoir (NAlbum) VALUES (NEW.Num);
END;
CREATE TRIGGER Album_NAlbum_modifie AFTER UPDATE OF Num, NAlbum ON Album BEGIN
    INSERT INTO CleTriARevoir (NAlbum) VALUES (NEW.Num);
END;
CREATE TRIGGER SerieAlbums_NAlbum_modifie AFTER UPDATE OF NAlbum ON SerieAlbums BEGIN
    INSERT INTO CleTriARevoir (NAlbum) VALUES (NEW.NAlbum);
END;

-- The folding that wrote the name keys: its revision and the version of the
-- Unicode tables it used (one row, written with the keys). Keys of another
-- folding are all computed again when the program next opens the file.
CREATE TABLE ClesNoms (
    Revision INTEGER,
    Unicode TEXT
);
-- upgrade adds: ClesNoms
