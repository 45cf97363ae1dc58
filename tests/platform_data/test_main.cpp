// Test entry; with "--insert-fila PATH" it is the second process of the event test instead.

#include "platform/data/DBTables.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--insert-fila") {
        QCoreApplication app(argc, argv);
        try {
            TDatabase db;
            db.Params << QStringLiteral("SERVER NAME=") + QString::fromLocal8Bit(argv[2]);
            db.Open();
            db.ExecSQL(QStringLiteral("INSERT INTO CAD_FILA (FILA_TIPO, ECF_NRCAIXA) VALUES ('G', '7')"));
            return 0;
        } catch (const std::exception& e) {
            fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    }
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
