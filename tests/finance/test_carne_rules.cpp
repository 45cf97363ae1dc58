// What the booklet and the promissory note print, from a real database: the selection by keys,
// the document's total instalments, the customer lines and the promise text.

#include "FinanceStation.h"
#include "core/controls/QRPrev.h"
#include "finance/receivables/CarneRules.h"
#include "finance/receivables/relCapaCarneU.h"
#include "finance/receivables/relCarneU.h"
#include "finance/receivables/relPromissoria2.h"
#include "finance/receivables/relReceber2U.h"
#include "platform/report/QRPrinter.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Testing.h"
#include "tests/support/Golden.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace carne_rules {

namespace C = CarneRules;

// The keys of the instalments by their codes alone.
QList<C::TChave> Keys(std::initializer_list<int> codes)
{
    QList<C::TChave> keys;
    for (int code : codes) {
        C::TChave k;
        k.RecCodigo = code;
        keys << k;
    }
    return keys;
}

class CarneRules_ : public ::testing::Test {
protected:
    TFinanceStation st;
    void SetUp() override
    {
        st.Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF) VALUES ('51', 'MATO GROSSO', 'MT')");
        st.Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('5103403', '51', 'CUIABÁ')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS, TIPO_CLIENTE, CPF_CNPJ, "
                "ENDERECO_RESIDENCIAL, "
                "NR_RESIDENCIAL, BAIRRO_RESIDENCIAL, CEP_RESIDENCIAL, COD_IBGE, COD_ESTADO, CELULAR) VALUES (8, 'MARIA "
                "DA SILVA', "
                "'MARIA', 'ATIVO', 'FÍSICA', '390.533.447-05', 'RUA A', '10', 'CENTRO', '78000-100', '5103403', '51', "
                "'65 99999-0000')");
        // A customer without municipality, state or telephone.
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS, TIPO_CLIENTE, CPF_CNPJ, "
                "ENDERECO_RESIDENCIAL) "
                "VALUES (9, 'LOJA X LTDA', 'LOJA X', 'ATIVO', 'JURÍDICA', '12345678000195', 'AV B')");
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE) VALUES (50, 8)");
        for (int p = 1; p <= 4; ++p)
            st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, NOTA_FISCAL, NF, PARCELA, VL_PARCELA, BO_RECEBIDA, "
                    "DT_VENCIMENTO, "
                    "DT_VENDA) VALUES (?, 8, 50, 50, ?, 250, 'N', ?, '2014-11-30')",
                    {p, p, QDate(2014, 11 + (p > 1 ? 1 : 0), 30)});
        // A remainder of instalment 4 is no instalment of its own.
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, NOTA_FISCAL, NF, PARCELA, VL_PARCELA, BO_RECEBIDA, "
                "REC_CODIGO_RESTANTE) "
                "VALUES (5, 8, 50, 50, 9, 10, 'N', 4)");
        // A row from before keys existed.
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, NF, PARCELA, VL_PARCELA, BO_RECEBIDA, DT_VENCIMENTO) "
                "VALUES (0, 9, 7, 1, "
                "99.9, 'N', '2014-12-30')");
    }
};

TEST_F(CarneRules_, TheSelectionByKeysAndTheDocumentsTotal)
{
    // One selected row and another current row of a four-instalment sale: two coupons of "/4".
    const QList<C::TParcela> rows = C::Le(st.Db(), Keys({2, 1}), true);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].Parcela, 1);
    EXPECT_EQ(rows[1].Parcela, 2);
    EXPECT_EQ(rows[0].TotalParcelas, 4);
    EXPECT_EQ(rows[1].TotalParcelas, 4);
    // The selection never reaches the statement's text.
    const C::TComando c = C::SelecaoSql({Keys({2}).front(), {0, 9, std::nullopt, 1, 0, rtl::Currency(99.9)}}, true);
    EXPECT_FALSE(c.Sql.contains("99"));
    EXPECT_FALSE(c.Sql.contains("= 2"));
    // A row without a key, by its own values; its customer has no municipality and still prints.
    const QList<C::TParcela> sem = C::Le(st.Db(), {{0, 9, std::nullopt, 1, 0, rtl::Currency(99.9)}}, false);
    ASSERT_EQ(sem.size(), 1);
    EXPECT_EQ(sem[0].Nome, "LOJA X LTDA");
    EXPECT_EQ(sem[0].TotalParcelas, 1);
    EXPECT_EQ(C::LinhaTelefone(sem[0]), "");
    EXPECT_EQ(C::LinhaEndereco(sem[0]), "AV B");
    EXPECT_EQ(C::LinhaDocumento(sem[0]), "CNPJ.: 12345678000195");
    EXPECT_EQ(C::LinhaCliente(sem[0], true), "CLIENTE: LOJA X");

    const C::TParcela& m = rows[1];
    EXPECT_EQ(C::LinhaCliente(m, false), "CLIENTE: MARIA");
    EXPECT_EQ(C::LinhaCliente(m, true), "CLIENTE: MARIA DA SILVA");
    EXPECT_EQ(C::LinhaDocumento(m), "C.P.F.: 390.533.447-05");
    EXPECT_EQ(C::LinhaEndereco(m), "RUA A, 10 - CENTRO - CUIABÁ - MT - 78000-100");
    EXPECT_EQ(C::LinhaTelefone(m), "TELEFONE: 65 99999-0000");
}

TEST_F(CarneRules_, ThePromissoryNote)
{
    const QList<C::TParcela> rows = C::Le(st.Db(), Keys({2}), false);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(C::DataPorExtenso(rows[0].Vencimento), "30 DE DEZEMBRO DE 2014");
    EXPECT_EQ(C::MoraDiaria(rtl::Currency(250), 3), rtl::Currency(0.25));
    C::TEmpresa e{"MIRAV COMÉRCIO LTDA", "11222333000181", "CUIABÁ", "MT"};
    const QString text = C::Promessa(rows[0], e, 3);
    EXPECT_TRUE(text.startsWith(
        "AO(S) 30 DE DEZEMBRO DE 2014, PAGAREI POR ESTA ÚNICA VIA DE NOTA PROMISSÓRIA À MIRAV COMÉRCIO LTDA "
        "CNPJ: 11.222.333/0001-81. OU À SUA ORDEM A QUANTIA DE DUZENTOS E CINQUENTA REAIS"))
        << text.toStdString();
    EXPECT_TRUE(
        text.endsWith("PAGÁVEL EM CUIABÁ - MT - EM NOSSA EMPRESA.\nAPÓS O VENCIMENTO, COBRAR MORA DIÁRIA R$ 0,25"))
        << text.toStdString();
    for (const char* none : {"11111111111111", ""}) {
        e.Cnpj = none;
        EXPECT_TRUE(C::Promessa(rows[0], e, 3).contains("À MIRAV COMÉRCIO LTDA. OU À SUA ORDEM")) << none;
    }
}

// The notes as pdftotext reads them: four to a page, the CNPJ part only for a real CNPJ.
TEST_F(CarneRules_, ThePromissoryNotePrint)
{
    QList<C::TParcela> rows = C::Le(st.Db(), Keys({1, 2, 3, 4}), false);
    rows << C::Le(st.Db(), {{0, 9, std::nullopt, 1, 0, rtl::Currency(99.9)}}, false);
    ASSERT_EQ(rows.size(), 5);
    for (const char* cnpj : {"11222333000181", "11111111111111"}) {
        TrelPromissoria2F rel(rows, {"MIRAV COMÉRCIO LTDA", cnpj, "CUIABÁ", "MT"}, 3);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("promissoria.pdf");
        ASSERT_TRUE(rel.ExportToPDF(pdf)) << rel.ErrorText().toStdString();
        EXPECT_EQ(rel.PageCount(), 2);
        if (QString(cnpj).startsWith("112")) {
            EXPECT_TRUE(rel.PageImage(1, 60).save(vcltest::OutputFolder() + "/promissoria.png"));
        }
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_TRUE(
            golden::Matches(QStringLiteral(MIRAV_FINANCE_GOLDEN_DIR "/promissoria-%1.txt").arg(QString(cnpj).left(3)),
                            p.readAllStandardOutput()));
    }
}

// A booklet page from the console's selection: one selected row and another current row of a
// four-instalment sale print two coupons of "/4".
TEST_F(CarneRules_, TheBookletPrint)
{
    const QList<C::TParcela> rows = C::Le(st.Db(), Keys({2, 1}), true);
    TrelCarneF rel(rows, "MIRAV", 3);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("carne.pdf");
    ASSERT_TRUE(rel.ExportToPDF(pdf)) << rel.ErrorText().toStdString();
    EXPECT_EQ(rel.PageCount(), 1);
    EXPECT_TRUE(rel.PageImage(1, 60).save(vcltest::OutputFolder() + "/carne.png"));
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_FINANCE_GOLDEN_DIR "/carne.txt"), p.readAllStandardOutput()));
}

// The booklet cover: the current row's customer and due day, and the first and last due dates
// of the selection in the order it was made (not by date).
TEST_F(CarneRules_, TheBookletCover)
{
    const QList<C::TParcela> atual = C::Le(st.Db(), Keys({3}), false);
    ASSERT_EQ(atual.size(), 1);
    const C::TCapa c = C::Capa(atual[0], {rtl::EncodeDate(2015, 1, 30), rtl::EncodeDate(2014, 11, 30)});
    EXPECT_EQ(c.Fantasia, "MARIA");
    EXPECT_EQ(c.Nome, "MARIA DA SILVA");
    EXPECT_EQ(c.Celular, "65 99999-0000");
    EXPECT_EQ(c.Endereco, "RUA A, 10 - CUIABÁ/MT");
    EXPECT_EQ(c.DiaVencimento, "30");
    EXPECT_EQ(c.Primeiro, "30/01/2015");
    EXPECT_EQ(c.Ultimo, "30/11/2014");
    // A customer without municipality or state keeps the separators, as the layout joins them.
    const QList<C::TParcela> sem = C::Le(st.Db(), {{0, 9, std::nullopt, 1, 0, rtl::Currency(99.9)}}, false);
    ASSERT_EQ(sem.size(), 1);
    EXPECT_EQ(C::Capa(sem[0], {}).Endereco, "AV B,  - /");
    EXPECT_EQ(C::Capa(sem[0], {}).Primeiro, "");

    TrelCapaCarneF rel(c);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("capa.pdf");
    ASSERT_TRUE(rel.ExportToPDF(pdf)) << rel.ErrorText().toStdString();
    EXPECT_EQ(rel.PageCount(), 1);
    EXPECT_TRUE(rel.PageImage(1, 60).save(vcltest::OutputFolder() + "/capa_carne.png"));
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_FINANCE_GOLDEN_DIR "/capa-carne.txt"), p.readAllStandardOutput()));
    // Unlike the other prints, the cover's preview opens in a normal window.
    TQRPrinter printer(&rel);
    TQRStandardPreview preview(nullptr, printer);
    EXPECT_EQ(preview.WindowState(), wsNormal);
}

// The acceptance form's interest: by the fractional days late, for open instalments with PC_MES,
// nothing with "Imprimir &Juros" off; the address and telephone lines; three forms on two pages.
TEST_F(CarneRules_, TheAcceptanceForm)
{
    st.Exec("UPDATE RECEBER SET VL_JUROS = 5, VL_DESCONTO = 1.5 WHERE REC_CODIGO = 2");
    st.Exec("UPDATE RECEBER SET BO_RECEBIDA = 'S' WHERE REC_CODIGO = 3");
    st.Exec("UPDATE CLIENTES SET RG_IE = '12.345.678-9' WHERE COD_CLIENTE = 8");
    QList<C::TParcela> rows = C::Le(st.Db(), Keys({1, 2, 3}), false);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].RgIe, "12.345.678-9");
    // 3 % a month over 250,00 for 15 days and a half: 3,875 → 3,88.
    const rtl::TDateTime agora = rtl::EncodeDate(2014, 12, 15) + 0.5;
    EXPECT_EQ(C::JurosAceite(rows[0], 3, agora, true), rtl::Currency(3.88));
    EXPECT_EQ(C::JurosAceite(rows[0], 3, agora, false), rtl::Currency());
    EXPECT_EQ(C::JurosAceite(rows[0], 0, agora, true), rtl::Currency());
    EXPECT_EQ(C::JurosAceite(rows[1], 3, agora, true), rtl::Currency());                       // not yet due
    EXPECT_EQ(C::JurosAceite(rows[2], 3, rtl::EncodeDate(2015, 6, 1), true), rtl::Currency()); // settled
    const C::TAceite a = C::Aceite(rows[1], rtl::Currency(2), true);
    EXPECT_EQ(a.Endereco, "RUA A, 10, CENTRO");
    EXPECT_EQ(a.Telefone, "65 99999-0000");
    EXPECT_EQ(a.ValorParcela, "253,50");
    EXPECT_EQ(a.Juros, "2,00");
    EXPECT_EQ(a.ValorReceber, "255,50");
    EXPECT_EQ(a.Extenso.toStdString(),
              "DUZENTOS E CINQUENTA E CINCO REAIS  E CINQUENTA  CENTAVOS" /* subsystem 1 words, spaces and all */);
    EXPECT_EQ(C::Aceite(rows[1], rtl::Currency(), false).Telefone, "");
    const QList<C::TParcela> sem = C::Le(st.Db(), {{0, 9, std::nullopt, 1, 0, rtl::Currency(99.9)}}, false);
    ASSERT_EQ(sem.size(), 1);
    EXPECT_EQ(C::Aceite(sem[0], rtl::Currency(), true).Endereco, "AV B");
    EXPECT_EQ(C::Aceite(sem[0], rtl::Currency(), true).Juros, "0,00");

    TrelReceber2F rel(rows, {3, agora, true, true});
    QTemporaryDir dir;
    const QString pdf = dir.filePath("aceite.pdf");
    ASSERT_TRUE(rel.ExportToPDF(pdf)) << rel.ErrorText().toStdString();
    EXPECT_EQ(rel.PageCount(), 2);
    EXPECT_TRUE(rel.PageImage(1, 60).save(vcltest::OutputFolder() + "/aceite.png"));
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(texto.count("Corte aqui"), 2);
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_FINANCE_GOLDEN_DIR "/aceite.txt"), texto.toUtf8()));
}

} // namespace carne_rules
