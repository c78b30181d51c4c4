/*
 * Supplies one SQL script, held in a string, that only inserts rows. It creates no table, so it
 * must run on a catalog whose schema already exists, for example as the catalog script handed to
 * ProgramFolderFixture::createDatabases. Its Portabarre rows refer to Prodotti codes through
 * Codice and CodiceKit, and its Prodotti rows are grouped through Famiglie and Gruppi.
 */
#pragma once

#include <QString>

// A small catalog for supports, insulators and distribution blocks: transverse and flat supports
// (one of group JUN, one with a Supporto_R that is not a number), bars of copper and aluminium
// groups, insulators with a fractional thread, and a distribution-block current that two groups
// offer with the same outlet count plus a block outside the six listed groups.
inline QString spansFixtureSql()
{
    // Each Prodotti insert names only the columns its family uses, so every other column stays
    // NULL. KIT-1 is both a Prodotti row and the CodiceKit of PBT-60 and PBF-LL. PBT-60 has three
    // Portabarre rows that differ by phase count, bars per phase, material and thickness.
    // Fasi_Distanza_* hold text such as 'b+20' or 'b+40' beside plain numbers. RPU-125-7 and
    // RPB-125-7 share both current and outlet count, while RPB-125-9 has the same current with
    // more outlets.
    return QStringLiteral(R"(
INSERT INTO Ambiente VALUES (1, 'LP 2026'), (2, 'A'), (3, 'K27q');
INSERT INTO Famiglie (Famiglia, DesFamiglia_EN) VALUES ('BARRE', 'Busbars'), ('PORTABARRE', 'Supports'), ('ISOLATORI', 'Insulators'), ('RIPARTITORI', 'Blocks');
INSERT INTO Gruppi (Famiglia, Gruppo, Ordinamento, DesGruppo_IT, DesGruppo_EN) VALUES
  ('BARRE', 'BRF', 1, 'BRF it', 'Flat bars'), ('BARRE', 'BRP', 2, 'BRP it', 'Drilled bars'), ('BARRE', 'BA2', 3, 'BA2 it', 'Aluminium bars'),
  ('PORTABARRE', 'PBT', 1, 'PBT it', 'Transverse'), ('PORTABARRE', 'PBF', 2, 'PBF it', 'Flat'), ('PORTABARRE', 'JUN', 3, 'JUN it', 'Junior'),
  ('ISOLATORI', 'ISO', 1, 'ISO it', 'Insulators'), ('ISOLATORI', 'CLB', 2, 'CLB it', 'Columns'),
  ('RIPARTITORI', 'RPU', 1, 'RPU it', 'RPU'), ('RIPARTITORI', 'RPB', 2, 'RPB it', 'RPB'), ('RIPARTITORI', 'XXX', 3, 'XXX it', 'Other');
INSERT INTO Prodotti (Codice, Famiglia, Gruppo, Width, Depth) VALUES
  ('BRF-12X5', 'BARRE', 'BRF', 12, 5), ('BRF-40X10', 'BARRE', 'BRF', 40, 10), ('BRP-60X10', 'BARRE', 'BRP', 60, 10),
  ('BRP-80X10', 'BARRE', 'BRP', 80, 10), ('BRP-100X10', 'BARRE', 'BRP', 100, 10), ('BRP-120X10', 'BARRE', 'BRP', 120, 10), ('BA2-60X10', 'BARRE', 'BA2', 60, 10),
  ('BA2-30X5', 'BARRE', 'BA2', 30, 5);
INSERT INTO Prodotti (Codice, Famiglia, Gruppo, Descrizione_EN) VALUES
  ('PBT-60', 'PORTABARRE', 'PBT', 'Transverse support'), ('PBF-LL', 'PORTABARRE', 'PBF', 'Flat LL'), ('PBF-LT', 'PORTABARRE', 'PBF', 'Flat LT'),
  ('JUN-30', 'PORTABARRE', 'JUN', 'Junior'), ('PBT-BAD', 'PORTABARRE', 'PBT', 'Bad figure'), ('KIT-1', 'PORTABARRE', 'PBT', 'Kit');
INSERT INTO Portabarre (Codice, CodiceKit, Barre_Disposizione, Blocchetti, Fasi_Numero, Fasi_NumBarreFase, Barra_Materiale, Barra_Spessore, Barra_Larghezza_min, Barra_Larghezza_Max, Supporto_R, Barra_K, Fasi_Distanza_Range, Fasi_Distanza_min, Fasi_Distanza_Max) VALUES
  ('PBT-60', 'KIT-1', 'T', NULL, '3P', 2, 'Cu', 10, 40, 80, 1000, 1, '60-130', '60', '130'),
  ('PBT-60', 'KIT-1', 'T', NULL, '3P', 1, 'Cu', 5, 12, 30, 1000, 1, '60-130', '60', '130'),
  ('PBT-60', 'KIT-1', 'T', NULL, '3P+N', 3, 'Al', 10, 40, 80, 1000, 1, '60-130', '60', '130'),
  ('JUN-30', NULL, 'T', NULL, '3P', 2, 'Cu', 10, 12, 60, 700, 1, '90', '90', '90'),
  ('PBT-BAD', NULL, 'T', NULL, '3P', 2, 'Cu', 10, 12, 60, 'n/a', 1, '75', '75', '75'),
  ('PBF-LL', 'KIT-1', 'F', 'LL', '3P', 1, 'Cu', 10, 12, 60, 2000, 1, 'b+20', 'b+20', 'b+20'),
  ('PBF-LT', NULL, 'F', 'LT', '3P', 1, 'Cu', 10, 20, 120, 2200, 1, 'b+40-160', 'b+40', '160');
INSERT INTO Prodotti (Codice, Famiglia, Gruppo, Height, Depth, CH, M0, RT, RF) VALUES
  ('ISO-60-M8', 'ISOLATORI', 'ISO', 60, 20, 50, 8, 300, 500), ('ISO-60-M65', 'ISOLATORI', 'ISO', 60, 20, 50, 6.5, 300, 500),
  ('ISO-40-M6', 'ISOLATORI', 'ISO', 40, 50, 12, 6, 200, 400), ('CLB-60-M8', 'ISOLATORI', 'CLB', 60, 20, 50, 8, 300, 500);
INSERT INTO Prodotti (Codice, Famiglia, Gruppo, NumPoli, Inom, NumUsciteFase) VALUES
  ('RPU-125-7', 'RIPARTITORI', 'RPU', '3P', 125, 7), ('RPB-125-7', 'RIPARTITORI', 'RPB', '3P', 125, 7),
  ('RPB-125-9', 'RIPARTITORI', 'RPB', '3P', 125, 9), ('RPU-100-5', 'RIPARTITORI', 'RPU', '3P', 100, 5),
  ('RPU-160-4', 'RIPARTITORI', 'RPU', '3P+N', 160, 4), ('XXX-125-7', 'RIPARTITORI', 'XXX', '3P', 125, 7),
  ('XXX-250-7', 'RIPARTITORI', 'XXX', '3P', 250, 7);
)");
}
