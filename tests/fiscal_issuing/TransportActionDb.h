#pragma once
// The test database the manager's CT-e and MDF-e action tests share, without a screen.

#include "db/testing/TestDatabase.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

// The manager's CT-e or MDF-e actions on a test database: sale 7 closed, its pending row 1 of the
// document's table (CAD_CTE or CAD_MDFE, columns prefixo + "_CODIGO" and "_STATUS") and its
// registry row 3 of the model given, not sent.
class TransportActionDb : public ::testing::Test {
protected:
    TransportActionDb(QString tabela, QString prefixo, QString modelo)
        : tabela_(std::move(tabela)), prefixo_(std::move(prefixo)), modelo_(std::move(modelo))
    {
    }
    void SetUp() override
    {
        db = TestDatabase::Create();
        Exec("INSERT INTO VENDA (NOTA_FISCAL, BO_ORCAMENTO, STATUS) VALUES (7, 'N', 'FECHADO')");
        Exec(QString("INSERT INTO %1 (%2_CODIGO, NOTA_FISCAL, %2_STATUS) VALUES (1, 7, 'PENDENTE')")
                 .arg(tabela_, prefixo_));
        Exec(
            QString("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_CAMINHO, NFE_TRANSMITIDA, "
                    "NFE_CANCELADA, NFE_ERRO) VALUES (3, 7, '%1', 'c:\\rivurudi\\mirav\\nfe\\a.xml', 'NÃO', 'NÃO', '')")
                .arg(modelo_));
    }
    void Exec(const QString& sql, const QVariantList& params = {}) { db->Database()->ExecSQL(sql, params); }
    QVariant Value(const QString& sql) { return db->Database()->QueryValue(sql); }
    // The three tables' state columns, as one text.
    QString State()
    {
        return Value("SELECT NFE_TRANSMITIDA || '|' || COALESCE(NFE_ERRO, '') || '|' || COALESCE(NFE_PROTOCOLO, '') || "
                     "'|' || COALESCE(NFE_CANCELADA, '') FROM CAD_NFE WHERE NFE_CODIGO = 3")
                   .toString() +
               "|" + Value(QString("SELECT %1_STATUS FROM %2 WHERE %1_CODIGO = 1").arg(prefixo_, tabela_)).toString() +
               "|" +
               Value("SELECT COALESCE(NFE_TRANSMITIDA, '') || '|' || COALESCE(STATUS_NOTA, '') || '|' || STATUS FROM "
                     "VENDA WHERE NOTA_FISCAL = 7")
                   .toString();
    }
    // The answer of row 3 of sale 7 at 17/12/2026 10:31:02, in the document's own type.
    template <class TTransmissao>
    TTransmissao TransmissaoDe(const QString& protocolo, const QString& recibo, const QString& caminho) const
    {
        TTransmissao t;
        t.NfeCodigo = 3;
        t.Venda = 7;
        t.Protocolo = protocolo;
        t.Recibo = recibo;
        t.Caminho = caminho;
        t.Momento = QDateTime(QDate(2026, 12, 17), QTime(10, 31, 2));
        return t;
    }
    std::unique_ptr<TestDatabase> db;

private:
    QString tabela_, prefixo_, modelo_;
};
