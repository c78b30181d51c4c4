#pragma once

#include <QString>

// A small catalog for the sizing pages: busbars with a fractional thickness, an empty and an
// oversized count of bars per phase; flexible busbars of a listed and an unlisted group; joints
// with a part of their factor table, a section without a fixed factor and a pair without Kappa.
inline QString sizingFixtureSql()
{
    return QStringLiteral(R"(
INSERT INTO Ambiente VALUES (1, 'LP 2026'), (2, 'A'), (3, 'K27q');
INSERT INTO Famiglie (Famiglia, DesFamiglia_EN) VALUES ('BARRE', 'Busbars'), ('BARREFLEX', 'Flexible'), ('GIUNTI', 'Joints');
INSERT INTO Gruppi (Famiglia, Gruppo, Ordinamento, DesGruppo_IT, DesGruppo_EN) VALUES
  ('BARRE', 'BRF', 1, 'BRF it', 'BRF en'), ('BARRE', 'BRP', 2, 'BRP it', 'BRP en'), ('BARRE', 'PR1', 3, 'PR1 it', 'PR1 en'),
  ('BARREFLEX', 'CFX', 3, 'CFX it', 'CFX en'), ('BARREFLEX', 'ZZZ', 4, 'ZZZ it', 'ZZZ en'),
  ('GIUNTI', 'JL1', 5, 'JL1 it', 'JL1 en'), ('GIUNTI', 'JL2', 6, 'JL2 it', 'JL2 en'), ('GIUNTI', 'JL9', 7, 'JL9 it', 'JL9 en');
INSERT INTO Prodotti (Codice, Famiglia, Gruppo, Width, Depth, MaxNumBarreFase, In_1BP_DT30, In_2BP_DT30, In_1BP_DT50, In_2BP_DT50, Package, Package_um, StatoProdotto) VALUES
  ('BRP-20X5', 'BARRE', 'BRP', 20, 5, 4, 274, 500, 360, 660, 4, 'm', 1),
  ('BRP-40X5', 'BARRE', 'BRP', 40, 5, 4, 485, 845, 640, 1115, 4, 'm', 1),
  ('BRP-30X12.5', 'BARRE', 'BRP', 30, 12.5, 4, 600, NULL, 800, NULL, 4, 'm', 1),
  ('BRF-12X5', 'BARRE', 'BRF', 12, 5, NULL, 200, NULL, 265, NULL, 2, 'm', NULL),
  ('PR1-60X10', 'BARRE', 'PR1', 60, 10, 5, 985, 1720, 1300, 2270, 4, 'm', NULL);
INSERT INTO Prodotti (Codice, Famiglia, Gruppo, Width, Height, Inom) VALUES
  ('CFX-20X5', 'BARREFLEX', 'CFX', 20, 5, 428), ('CFX-20X10', 'BARREFLEX', 'CFX', 20, 10, 600),
  ('CFX-24X5', 'BARREFLEX', 'CFX', 24, 5, 491), ('ZZZ-20X5', 'BARREFLEX', 'ZZZ', 20, 5, 100), ('ZZZ-50X5', 'BARREFLEX', 'ZZZ', 50, 5, 100);
INSERT INTO Prodotti (Codice, Famiglia, Gruppo, L, Height, Sezione, Inom) VALUES
  ('JL1-120-330', 'GIUNTI', 'JL1', 330, 32, 120, 400), ('JL2-240-330', 'GIUNTI', 'JL2', 330, 40, 240, 600),
  ('JL1-50-330', 'GIUNTI', 'JL1', 330, 32, 50, 200), ('JL1-120-430', 'GIUNTI', 'JL1', 430, 50, 120, 400),
  ('JL1-95-330', 'GIUNTI', 'JL1', 330, 32, 95, 300), ('JL9-120-330', 'GIUNTI', 'JL9', 330, 60, 120, 400);
INSERT INTO Giunti (Sezione, DeltaT, Kappa) VALUES (120, 50, 1), (120, 40, 0.93), (50, 50, 1), (95, 50, 1);
)");
}
