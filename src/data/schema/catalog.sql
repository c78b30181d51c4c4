-- The catalog: products, families, groups, price list, sizing tables, environment values.
CREATE TABLE Prodotti (
  Codice TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  Famiglia TEXT COLLATE NOCASE NOT NULL,
  Gruppo TEXT COLLATE NOCASE NOT NULL,
  Riferimento TEXT COLLATE NOCASE,
  Descrizione_IT TEXT COLLATE NOCASE,
  Descrizione_EN TEXT COLLATE NOCASE,
  Descrizione_FR TEXT COLLATE NOCASE,
  Descrizione_DE TEXT COLLATE NOCASE,
  Descrizione_ES TEXT COLLATE NOCASE,
  Package REAL,
  Package_um TEXT COLLATE NOCASE,
  Peso REAL,
  Width REAL,
  Height REAL,
  Depth REAL,
  A NUMERIC, B NUMERIC, C NUMERIC, CH NUMERIC, C1 NUMERIC, D NUMERIC, D0 NUMERIC, D1 NUMERIC,
  D2 NUMERIC, E NUMERIC, F NUMERIC, H NUMERIC, L REAL, L1 NUMERIC, L2 NUMERIC, L3 NUMERIC,
  P NUMERIC, RT NUMERIC, RC NUMERIC, RF NUMERIC, S NUMERIC, T NUMERIC,
  M0 REAL,
  Inom REAL,
  Materiale TEXT COLLATE NOCASE,
  NumBlocchetti INTEGER,
  NumPoli TEXT COLLATE NOCASE,
  NumTiranti INTEGER,
  NumUsciteFase REAL,
  Sezione REAL,
  Tipo TEXT COLLATE NOCASE,
  MaxNumBarreFase REAL,
  In_1BP_DT30 REAL, In_2BP_DT30 REAL, In_3BP_DT30 REAL, In_4BP_DT30 REAL,
  In_1BP_DT50 REAL, In_2BP_DT50 REAL, In_3BP_DT50 REAL, In_4BP_DT50 REAL,
  Picture TEXT COLLATE NOCASE,
  Drawing TEXT COLLATE NOCASE,
  DataSheet_IT REAL, DataSheet_EN REAL, DataSheet_FR REAL, DataSheet_DE REAL, DataSheet_ES REAL,
  Instructions TEXT COLLATE NOCASE,
  Quantity NUMERIC,
  ValoreCalcolato1 NUMERIC, ValoreCalcolato2 NUMERIC, ValoreCalcolato3 NUMERIC, ValoreCalcolato4 NUMERIC,
  StatoProdotto INTEGER
);
CREATE INDEX Prodotti_FamigliaGruppo ON Prodotti (Famiglia, Gruppo);

CREATE TABLE Famiglie (
  Famiglia TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  DesFamiglia_IT TEXT COLLATE NOCASE,
  DesFamiglia_EN TEXT COLLATE NOCASE,
  DesFamiglia_FR TEXT COLLATE NOCASE,
  DesFamiglia_DE TEXT COLLATE NOCASE,
  DesFamiglia_ES TEXT COLLATE NOCASE
);

CREATE TABLE Gruppi (
  Famiglia TEXT COLLATE NOCASE NOT NULL,
  Gruppo TEXT COLLATE NOCASE NOT NULL,
  Ordinamento INTEGER,
  Picture TEXT COLLATE NOCASE,
  DesGruppo_IT TEXT COLLATE NOCASE,
  DesGruppo_EN TEXT COLLATE NOCASE,
  DesGruppo_FR TEXT COLLATE NOCASE,
  DesGruppo_DE TEXT COLLATE NOCASE,
  DesGruppo_ES TEXT COLLATE NOCASE,
  PRIMARY KEY (Famiglia, Gruppo)
);

CREATE TABLE Listino (
  Codice TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  ListinoA REAL, ListinoB REAL, ListinoC REAL, ListinoD REAL, ListinoE REAL, ListinoF REAL,
  ListinoG REAL, ListinoH REAL, ListinoI REAL, ListinoL REAL, ListinoM REAL, ListinoN REAL,
  ListinoO REAL, ListinoP REAL, ListinoQ REAL, ListinoR REAL, ListinoS REAL, ListinoT REAL,
  ListinoU REAL, ListinoV REAL, ListinoZ REAL, ListinoZA REAL, ListinoZB REAL, ListinoZC REAL,
  ListinoZD REAL, ListinoZE REAL
);

CREATE TABLE Portabarre (
  Codice TEXT COLLATE NOCASE NOT NULL,
  CodiceKit TEXT COLLATE NOCASE,
  Barre_Disposizione TEXT COLLATE NOCASE,
  Blocchetti TEXT COLLATE NOCASE,
  Fasi_Numero TEXT COLLATE NOCASE,
  Fasi_NumBarreFase REAL,
  Barra_Materiale TEXT COLLATE NOCASE,
  Barra_Spessore REAL,
  Barra_Larghezza_min REAL,
  Barra_Larghezza_Max REAL,
  Supporto_R REAL,
  Barra_K REAL,
  Fasi_Distanza_Range TEXT COLLATE NOCASE,
  Fasi_Distanza_min TEXT COLLATE NOCASE,
  Fasi_Distanza_Max TEXT COLLATE NOCASE
);
CREATE INDEX Portabarre_Codice ON Portabarre (Codice);

CREATE TABLE Giunti (
  Sezione REAL,
  DeltaT REAL,
  Kappa REAL
);
CREATE INDEX Giunti_SezioneDeltaT ON Giunti (Sezione, DeltaT);

CREATE TABLE Ambiente (
  ID INTEGER NOT NULL PRIMARY KEY,
  Valore TEXT COLLATE NOCASE
);
