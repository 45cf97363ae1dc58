// A second station for the event tests: inserts one CAD_FECHOUVENDA row into the database
// given on the command line, whose trigger posts "FECHOU".

#include "platform/data/DBTables.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) return 2;
    try {
        TDatabase db;
        db.Params << QStringLiteral("SERVER NAME=") + QString::fromLocal8Bit(argv[1]);
        db.Open();
        db.ExecSQL(
            QStringLiteral("INSERT INTO CAD_FECHOUVENDA (FECHOUVENDA_CODIGO, FECHOUVENDA_CAIXA) VALUES (7, '02')"));
        db.Close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
