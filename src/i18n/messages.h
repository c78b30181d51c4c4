#pragma once

#include <QString>

// Every message the program shows, with its box kind and buttons fixed per key.
enum class MessageKind { Warning, Error, Information, Confirmation };
// YesNoDefaultNo: a question whose Yes destroys something; Enter answers No.
// SaveDiscardCancel: unsaved changes before they would be replaced; Esc cancels.
enum class MessageButtons { Ok, YesNo, YesNoDefaultNo, SaveDiscardCancel };
enum class MessageResult { Ok, Yes, No, Save, Discard, Cancel };

struct MessageSpec {
    MessageKind kind;
    MessageButtons buttons;
};

// The box for a message key; unknown keys show as an information box with OK.
MessageSpec messageSpec(const QString &key);

namespace MessageKeys {
inline const QString TaWarning = QStringLiteral("msgTaWarning");
inline const QString DeltaTWarning = QStringLiteral("msgDeltaTWarning");
inline const QString BarreFlessibiliWarning = QStringLiteral("msgBarreFlessibiliWarning");
inline const QString FileNotFound = QStringLiteral("msgFileNotFound");
inline const QString ShellExecuteError = QStringLiteral("msgShellExecuteError");
inline const QString SvuotaBasket = QStringLiteral("msgSvuotaBasket");
inline const QString VarianteRameWarning = QStringLiteral("msgVarianteRameWarning");
inline const QString CheckVrianteRameWarning = QStringLiteral("msgCheckVrianteRameWarning");
inline const QString RicercaCodice = QStringLiteral("MessaggioRicercaCodice");
// Sizing inputs the catalog has no rating rule for.
inline const QString SizingNoBarsRating = QStringLiteral("msgSizingNoBarsRating");
inline const QString SizingNoJointFactor = QStringLiteral("msgSizingNoJointFactor");
inline const QString SizingNoJointKappa = QStringLiteral("msgSizingNoJointKappa");
// A support whose strength figure in the catalog is not a number.
inline const QString SizingSupportRNotNumber = QStringLiteral("msgSizingSupportRNotNumber");
} // namespace MessageKeys
