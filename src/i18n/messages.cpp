/*
 * Gives each message key its box kind and buttons from a table built once on the first call.
 */
#include "i18n/messages.h"

#include <QHash>

MessageSpec messageSpec(const QString &key)
{
    using K = MessageKind;
    using B = MessageButtons;
    static const QHash<QString, MessageSpec> table = {
        {MessageKeys::TaWarning, {K::Warning, B::Ok}},
        {MessageKeys::DeltaTWarning, {K::Warning, B::Ok}},
        {MessageKeys::BarreFlessibiliWarning, {K::Warning, B::Ok}},
        {MessageKeys::FileNotFound, {K::Information, B::Ok}},
        {MessageKeys::ShellExecuteError, {K::Error, B::Ok}},
        {MessageKeys::SvuotaBasket, {K::Confirmation, B::YesNoDefaultNo}},
        {MessageKeys::VarianteRameWarning, {K::Warning, B::Ok}},
        {MessageKeys::CheckVrianteRameWarning, {K::Information, B::Ok}},
        {MessageKeys::RicercaCodice, {K::Information, B::Ok}},
        {MessageKeys::SizingNoBarsRating, {K::Warning, B::Ok}},
        {MessageKeys::SizingNoJointFactor, {K::Warning, B::Ok}},
        {MessageKeys::SizingNoJointKappa, {K::Warning, B::Ok}},
        {MessageKeys::SizingSupportRNotNumber, {K::Error, B::Ok}},
    };
    // Keys match exactly, case included; any key not listed gets an information box with OK.
    // SvuotaBasket is the only question, with No as its default.
    return table.value(key, {K::Information, B::Ok});
}
