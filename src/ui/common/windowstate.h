#pragma once

#include <QString>

// What the main window's parts share: the language, the family shown and the groups a sizing
// page filters on, whether a sizing query or the contextual panel is in force, and the price
// settings read at start. The window owns it; the pages change it only through these functions.
class WindowState {
public:
    const QString &language() const { return ISOLanguageCode; }
    void setLanguage(const QString &code) { ISOLanguageCode = code; }

    const QString &family() const { return GFamiglia; }
    void setFamily(const QString &family) { GFamiglia = family; }
    const QString &group() const { return GGruppo; }
    void setGroup(const QString &group) { GGruppo = group; }
    // Joints pair two groups: the bars on each side.
    const QString &group1() const { return GGruppo1; }
    const QString &group2() const { return GGruppo2; }
    void setJointGroups(const QString &group1, const QString &group2)
    {
        GGruppo1 = group1;
        GGruppo2 = group2;
    }
    // Back to the home view: no family, no group.
    void clearFamily()
    {
        GFamiglia.clear();
        GGruppo.clear();
    }

    bool sizingFilterActive() const { return GFiltroTecnicoAttivo; }
    void setSizingFilterActive(bool active) { GFiltroTecnicoAttivo = active; }
    bool contextualSizingActive() const { return GFiltroTecnicoContestualeAttivo; }
    void setContextualSizingActive(bool active) { GFiltroTecnicoContestualeAttivo = active; }

    const QString &copperVariant() const { return GVarianteRame; }
    void setCopperVariant(const QString &code) { GVarianteRame = code; }
    const QString &priceList() const { return GListino; }
    const QString &countryCode() const { return GCountryCode; }
    void setPriceSettings(const QString &priceList, const QString &countryCode)
    {
        GListino = priceList;
        GCountryCode = countryCode;
    }

private:
    QString ISOLanguageCode;
    QString GFamiglia;
    QString GGruppo;
    QString GGruppo1;
    QString GGruppo2;
    bool GFiltroTecnicoAttivo = false;
    bool GFiltroTecnicoContestualeAttivo = false;
    QString GVarianteRame;
    QString GListino;
    QString GCountryCode;
};
