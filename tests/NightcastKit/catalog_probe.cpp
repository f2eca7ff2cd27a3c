// Loads the bundled catalog the way the application does and prints how many sites it holds. With
// --exit-while-loading it starts the load on its worker as the programs do, and returns from main at once,
// as a second launch that hands its window over does. With --quit it starts the load, lets an application
// object go at once, and prints whether the load was still running after that.
#include "NightcastKit/catalog/Catalog.h"
#include "NightcastSupport/ResourceBundle.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--exit-while-loading") == 0) {
        const QCoreApplication app(argc, argv);
        NightcastKit::Catalog::prefetchBundled();
        // Reading the document takes as long here as on the worker, which is then deciding what it holds.
        QFile file(NightcastSupport::ResourceBundle::locate(u"NightcastKit_NightcastKit.bundle"_s)
                       .value_or(QString()) +
                   u"/catalog.json"_s);
        return file.open(QIODevice::ReadOnly) && !QJsonDocument::fromJson(file.readAll()).isNull() ? 0 : 2;
    }
    if (argc > 1 && std::strcmp(argv[1], "--quit") == 0) {
        NightcastKit::Catalog::prefetchBundled();
        {
            const QCoreApplication app(argc, argv);
        }
        std::printf("%d\n", NightcastKit::Catalog::isPrefetching() ? 1 : 0);
        return 0;
    }
    std::printf("%lld\n", static_cast<long long>(NightcastKit::Catalog::bundled().allLocations().size()));
    return 0;
}
