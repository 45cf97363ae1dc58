// The screen of changed prices on a real database: its list over a range of days with the
// exclusion list, the rows it prints, the label bytes of each model and layout written to a file
// port against reviewed references (MIRAV_UPDATE_GOLDEN=1 writes them again), the receipt printer
// for "CUPOM", posters asked once per run, and a picture of the screen.

#include "catalog/cadEtiquetaGondolaU.h"
#include "catalog/cadEtiquetaRules.h"
#include "catalog/cadEtiquetaU.h"
#include "catalog/relPromocaoA4U.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesEtiqueta.h"
#include "core/Funcoes/FuncoesPromocao.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/data/DBTables.h"
#include "platform/devices/RvdETQ.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "tests/core/CoreFixture.h"
#include "tests/support/Golden.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ChangedPrices : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        port = dir.filePath("etiqueta.prn");
        Configure("ARGOX", "1");
        st.Open();
        st.Exec("UPDATE EMPRESA SET FANTASIA = 'Mercado São João'");
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        const char* products[] = {
            "(1, 'ARROZ', '7891000100011', 'UN', 9.9, '2026-12-10 08:00', 'ATIVO')",
            "(2, 'QUEIJO', '2000123', 'KG', 30, '2026-12-11 23:59:59', 'ATIVO')",  // weighed: listed first
            "(3, 'BANANA', '123', 'BL', 4.5, '2026-12-10 12:00', 'ATIVO')",        // bulk: listed first
            "(4, 'CAFE', '7891000100066', 'UN', 12, '2026-12-12 00:00', 'ATIVO')", // the day after
            "(5, 'LEITE', '7891000100073', 'UN', 5, '2026-12-09 23:59', 'ATIVO')", // the day before
            "(6, 'SAL', '7891000100080', 'UN', 2, '2026-12-11 10:00', 'INATIVO')",
            "(7, 'FEIJAO', '7891000100028', 'UN', 1234.5, '2026-12-11 10:00', 'ATIVO')",
        };
        for (const char* p : products)
            st.Exec(QStringLiteral(
                        "INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, COD_BARRAS, UNIDADE, VL_VENDA, DT_ALTERACAO, "
                        "STATUS) VALUES ") +
                    p);
    }
    void TearDown() override
    {
        FuncoesU::PromotionPosterLayouts() = nullptr;
        vcltest::TScreenTest::TearDown();
    }
    void Configure(const QString& model, const QString& perRow, const QString& hor = "0", const QString& vert = "0")
    {
        st.WriteFile("CONFIG.INI", st.ConfigLines({"NR_CAIXA=01"})
                                       << "[CONFIG]"
                                       << "PORTA_ETIQUETA=" + port << "IMPRESSORA_ETIQUETA=" + model
                                       << "QTDE_ETIQUETA=" + perRow << "HOR_ETIQUETA=" + hor
                                       << "VERT_ETIQUETA=" + vert);
    }
    std::unique_ptr<TcadEtiquetaF> Open()
    {
        auto f = std::make_unique<TcadEtiquetaF>(nullptr);
        vcltest::ShowForm(f.get());
        f->edtInicio->SetText("10/12/26");
        f->edtFim->SetText("11/12/26");
        return f;
    }
    static QStringList Listed(TcadEtiquetaF& f)
    {
        QStringList out;
        TQuery* q = f.qryProdutos;
        if (!q->Active()) return out;
        const int at = q->RecNo();
        for (q->First(); !q->Eof(); q->Next()) out << q->FieldByName("NOME_PRODUTO")->AsString();
        q->SetRecNo(at);
        return out;
    }
    QByteArray Printed() const
    {
        QFile f(port);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString port;
    TStation st;
};

} // namespace

// The list: the last day whole, the day after out, active products, weighed and bulk first; an
// invalid date keeps the list; Delete removes rows until "LISTAR"; Ctrl+A selects every row.
TEST_F(ChangedPrices, ListExclusionsAndSelection)
{
    auto f = Open();
    EXPECT_EQ(f->Caption(), "Etiqueta Preço");
    EXPECT_EQ(f->ImpressoraEtiqueta, "ARGOX");
    vcltest::Press(f->FlatButton5);
    EXPECT_EQ(Listed(*f), QStringList({"BANANA", "QUEIJO", "ARROZ", "FEIJAO"}));
    for (TFlatEdit* bad : {f->edtInicio, f->edtFim}) {
        const QString kept = bad->Text();
        bad->SetText("31/02/26");
        vcltest::ExpectDialog("Data inválida!");
        vcltest::Press(f->FlatButton5);
        EXPECT_EQ(QApplication::focusWidget(), bad);
        EXPECT_EQ(Listed(*f).size(), 4);
        bad->SetText(kept);
    }
    f->qryProdutos->First();
    vcltest::PressKey(f->suiDBGrid1, VK_DELETE); // the current row
    EXPECT_EQ(Listed(*f), QStringList({"QUEIJO", "ARROZ", "FEIJAO"}));
    f->suiDBGrid1->SelectRow(0, true);
    f->suiDBGrid1->SelectRow(2, true);
    vcltest::PressKey(f->suiDBGrid1, VK_DELETE); // the selected rows
    EXPECT_EQ(Listed(*f), QStringList({"ARROZ"}));
    EXPECT_EQ(f->ExclusionList, "3,2,7,");
    vcltest::Press(f->FlatButton5);
    EXPECT_EQ(Listed(*f).size(), 4);
    EXPECT_TRUE(f->ExclusionList.isEmpty());
    // The weighed and bulk rows' codes in the legend's colour (13303754, BGR), nowhere else.
    f->SetWindowState(wsNormal);
    f->SetClientSize(1000, 640);
    f->qryProdutos->SetRecNo(4);
    vcltest::ProcessEvents();
    const QImage grid = f->suiDBGrid1->grab().toImage();
    int inCode = 0, elsewhere = 0;
    for (int y = 0; y < grid.height(); ++y)
        for (int x = 0; x < grid.width(); ++x)
            if (QColor(grid.pixel(x, y)) == QColor(0xCA, 0xFF, 0xCA)) ++(x < 160 ? inCode : elsewhere);
    EXPECT_GT(inCode, 1000);
    EXPECT_EQ(elsewhere, 0);
    vcltest::SavePng(f.get(), "etiqueta-preco");
    vcltest::PressKey(f->suiDBGrid1, 'A', TShiftState{ssCtrl});
    EXPECT_EQ(f->suiDBGrid1->SelectedRows().size(), 4u);
}

// The label bytes of each model and layout, with offsets; "E30" for 13 characters, "1A" with
// height 80 on three across for 7; no bars one across on PPLA and PPLB; an unknown model keeps
// the component's language.
TEST_F(ChangedPrices, GoldenLabelBytes)
{
    struct Case {
        const char* golden;
        const char* model;
        const char* perRow;
        int row; // 1-based row of the list: 3 ARROZ (13 characters), 2 QUEIJO (7)
        const char* hor = "0";
        const char* vert = "0";
    };
    const Case cases[] = {
        {"alterados_bematech", "BEMATECH", "1", 3, "10", "20"},
        {"alterados_argox_uma", "ARGOX", "1", 3, "4", "8"},
        {"alterados_argox_tres", "ARGOX", "3", 2},
        {"alterados_zebra_uma", "ZEBRA", "1", 2},
        {"alterados_zebra_tres", "ZEBRA", "3", 3, "5", "7"},
        {"alterados_desconhecida", "ELGIN", "3", 2}, // keeps PPLB from the run before
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        Configure(c.model, c.perRow, c.hor, c.vert);
        QFile::remove(port);
        auto f = Open();
        vcltest::Press(f->FlatButton5);
        if (QString(c.golden) == "alterados_desconhecida") f->RvdETQ1->Modelo = devices::etqPPLB;
        f->qryProdutos->SetRecNo(c.row);
        vcltest::Press(f->FlatButton1);
        EXPECT_FALSE(f->RvdETQ1->Ativo());
        EXPECT_EQ(f->RvdETQ1->DPI, QString(c.model) == "BEMATECH" ? 300 : QString(c.perRow) == "1" ? 600 : 203);
        const QByteArray bytes = Printed();
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_TRUE(
            golden::Matches(QStringLiteral(MIRAV_CATALOG_GOLDEN_DIR) + "/etiquetas/" + c.golden + ".prn", bytes));
        const bool ean = c.row == 3;
        if (QString(c.perRow) == "1" && QString(c.model) != "BEMATECH") {
            EXPECT_TRUE(bytes.contains(ean ? "7891000100011" : "2000123"));
            EXPECT_FALSE(bytes.contains("E30"));
            EXPECT_FALSE(bytes.contains("1A"));
        } else {
            EXPECT_TRUE(bytes.contains(ean ? "E30" : "1A"));
        }
        if (QString(c.golden) == "alterados_desconhecida" || QString(c.model) == "ZEBRA") {
            EXPECT_EQ(f->RvdETQ1->Modelo, devices::etqPPLB);
        }
    }
    // Three across on PPLB places the 7-character code with the height 80 at the three columns.
    cadEtiquetaRules::TLabelRow row{"QUEIJO", "30,00", "2000123", "KG"};
    FuncoesU::TLabelSettings s;
    s.Impressora = "ZEBRA";
    s.Qtde = "3";
    s.Hor = "5";
    s.Vert = "7";
    s.Porta = port;
    QFile::remove(port);
    devices::TRvdETQ fileEtq;
    cadEtiquetaRules::PrintLabel(fileEtq, s, row, "X");
    const QByteArray bytes = Printed();
    for (const char* column : {"B30,103,0,1A,2,2,80,B,\"2000123\"", "B370,103,0,1A,2,2,80,B,\"2000123\"",
                               "B725,103,0,1A,2,2,80,B,\"2000123\""})
        EXPECT_TRUE(bytes.contains(column)) << column << "\n" << bytes.toStdString();
}

// "CUPOM" prints on the receipt printer through the shelf-label box and never touches the label
// component; with no row selected only the current row prints, with two or more each of them.
TEST_F(ChangedPrices, ReceiptPrinterAndRowsToPrint)
{
    Configure("CUPOM", "1");
    auto f = Open();
    vcltest::Press(f->FlatButton5);
    f->qryProdutos->SetRecNo(3);
    QStringList names;
    auto expectBox = [&] {
        vcltest::ExpectModal<TcadEtiquetaGondolaF>([&](TcadEtiquetaGondolaF& box) {
            names << box.ProductName;
            EXPECT_EQ(box.Copies, 1);
            EXPECT_EQ(box.WholesaleQuantity, 0);
            vcltest::FireTimer(box.Timer4);
        });
    };
    expectBox();
    vcltest::Press(f->FlatButton1);
    EXPECT_EQ(names, QStringList({"ARROZ"}));
    names.clear();
    f->suiDBGrid1->SelectRow(0, true); // one selected row: still the current row
    expectBox();
    vcltest::Press(f->FlatButton1);
    EXPECT_EQ(names, QStringList({"ARROZ"}));
    names.clear();
    f->suiDBGrid1->SelectRow(3, true);
    expectBox();
    expectBox();
    vcltest::Press(f->FlatButton1);
    EXPECT_EQ(names, QStringList({"BANANA", "FEIJAO"}));
    EXPECT_FALSE(QFile::exists(port));
    EXPECT_FALSE(f->RvdETQ1->Ativo());
    EXPECT_EQ(f->RvdETQ1->Porta, "LPT1");
}

// Posters: the message asked once per run for every row, whole or half page, coloured; a
// cancelled question prints nothing.
TEST_F(ChangedPrices, PostersAskTheMessageOnce)
{
    struct TCall {
        bool half, coloured;
        QString product;
        QString message;
    };
    std::vector<TCall> calls;
    FuncoesU::PromotionPosterLayouts() = nullptr;
    auto f = Open();
    vcltest::Press(f->FlatButton5);
    // The routine itself is covered by the poster tests; here its arguments are recorded.
    struct TRecorder : FuncoesU::TPromotionPosterLayout {
        TRecorder(TDatabase& db, bool half, std::vector<TCall>& calls) : q(&db), half_(half), calls_(calls) {}
        TQuery q;
        bool half_, coloured_ = false;
        QString headline_;
        std::vector<TCall>& calls_;
        TQuery* Query() override { return &q; }
        void SetListMode(bool) override {}
        void SetHeadline(const QString& m) override { headline_ = m; }
        void SetColoured() override { coloured_ = true; }
        void EnableOldPrice() override {}
        bool Preview() override
        {
            calls_.push_back({half_, coloured_, q.FieldByName("NOME_PRODUTO")->AsString(), headline_});
            return true;
        }
    };
    FuncoesU::PromotionPosterLayouts() = [&](TDatabase& db,
                                             bool half) -> std::unique_ptr<FuncoesU::TPromotionPosterLayout> {
        return std::make_unique<TRecorder>(db, half, calls);
    };
    f->RadioGroup1->SetItemIndex(2);
    f->CheckBox2->SetChecked(true);
    f->qryProdutos->SetRecNo(3);
    f->suiDBGrid1->SelectRow(3, true);
    vcltest::ExpectInput("Mensagem", "queima");
    vcltest::Press(f->FlatButton1); // the current row is added: ARROZ and FEIJAO
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].product, "ARROZ");
    EXPECT_EQ(calls[1].product, "FEIJAO");
    for (const TCall& c : calls) {
        EXPECT_TRUE(c.half);
        EXPECT_TRUE(c.coloured);
        EXPECT_EQ(c.message, "QUEIMA");
    }
    calls.clear();
    f->RadioGroup1->SetItemIndex(1);
    vcltest::ExpectInput("Mensagem", "x", mrCancel);
    vcltest::Press(f->FlatButton1);
    EXPECT_TRUE(calls.empty());
}
