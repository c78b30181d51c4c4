// Rewrites a basket over and over until it is killed: renumbering, re-pricing and descriptions,
// or opening and saving estimates, each step under the basket's guard as a command line takes it. The basket test kills it at
// random moments and checks that every basket it leaves is whole and nobody is locked out.
#include "app/singleinstance.h"
#include "basket/basketstore.h"
#include "basket/estimatefile.h"
#include "data/modulodati.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    TModuloDati dm;
    dm.openDatabases(QString::fromLocal8Bit(argv[1]));
    dm.activateTables();
    std::puts("ready");
    std::fflush(stdout);
    // "estimates A B TARGET": opens A and B in turn in place of the basket and saves each to TARGET.
    if (argc >= 6 && QByteArray(argv[2]) == "estimates") {
        const QString basket = QString::fromLocal8Bit(argv[1]) + TModuloDati::estimateFileName();
        for (int round = 0;; ++round) {
            const BasketGuard guard(QString::fromLocal8Bit(argv[1]), BasketGuard::Role::Command, 1000);
            Estimate::open(dm, QString::fromLocal8Bit(argv[3 + round % 2]), basket);
            Estimate::save(dm, QString::fromLocal8Bit(argv[5]));
        }
    }
    // Each step leaves every line priced from one variant and described in one language.
    for (int round = 0;; ++round) {
        const QString language = round % 2 ? QStringLiteral("EN") : QStringLiteral("IT");
        const QString variant = round % 2 ? QStringLiteral("ZA") : QStringLiteral("A");
        const BasketGuard guard(QString::fromLocal8Bit(argv[1]), BasketGuard::Role::Command, 1000);
        Basket::applyVariantPrices(dm, variant);
        Basket::refreshDescriptions(dm, language);
        const QString code = dm.tblDettaglio->value(0, QStringLiteral("Codice")).toString();
        Basket::deleteLine(dm, 1);
        Basket::addCode(dm, language, variant, code);
    }
}
