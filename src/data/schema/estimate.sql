-- The estimate: one row per basket line.
CREATE TABLE Dettaglio (
  NumeroRiga INTEGER,
  Famiglia TEXT COLLATE NOCASE,
  DesFamiglia TEXT COLLATE NOCASE,
  Gruppo TEXT COLLATE NOCASE,
  DesGruppo TEXT COLLATE NOCASE,
  Codice TEXT COLLATE NOCASE,
  Riferimento TEXT COLLATE NOCASE,
  Descrizione TEXT COLLATE NOCASE,
  Qta INTEGER,
  Package REAL,
  Package_um TEXT COLLATE NOCASE,
  Listino REAL,
  Prezzo REAL,
  FlagPrezzoNetto INTEGER,
  Picture TEXT COLLATE NOCASE,
  Drawings TEXT COLLATE NOCASE,
  FillerA01 TEXT COLLATE NOCASE, FillerA02 TEXT COLLATE NOCASE, FillerA03 TEXT COLLATE NOCASE,
  FillerA04 TEXT COLLATE NOCASE, FillerA05 TEXT COLLATE NOCASE,
  FillerF01 REAL, FillerF02 REAL, FillerF03 REAL, FillerF04 REAL, FillerF05 REAL,
  FillerB01 INTEGER, FillerB02 INTEGER, FillerB03 INTEGER, FillerB04 INTEGER, FillerB05 INTEGER
);
CREATE INDEX Dettaglio_Codice ON Dettaglio (Codice);
CREATE INDEX Dettaglio_NumeroRiga ON Dettaglio (NumeroRiga);
