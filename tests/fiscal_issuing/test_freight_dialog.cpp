// The freight document dialog over the sale screen's freight row, opened by "Lançar Frete" as the
// main program registers it: the key, the ICMS, the CFOP by the origin, the required carrier,
// closing without saving, and the row the sale's save writes.

#include "fiscal/issuing/cadBuscaMunicipioU.h"
#include "fiscal/issuing/cadFreteRules.h"
#include "fiscal/issuing/cadFreteU.h"
#include "people/CadClientesU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaFreteVista.h"
#include "tests/fiscal_issuing/TransportFixture.h"

#include <QApplication>

namespace freight_dialog_test {

// Drives the freight dialog from the sale screen and checks the rules behind it, first as plain
// functions and then through the controls. The dialog edits the sale's freight row: F4 or the save
// button posts it to the sale's cache, closing gives the changes up, and CAD_FRETE is written when
// the sale itself is saved. ExpectModal stores a function that runs once the window opens, so the
// dialog steps written above a Click happen during that Click. Typed values take effect when the
// edit loses focus, which is why the tests move focus after typing.
constexpr const char* kKey = "50261211222333000181570010000001231000001231";
// Same first 43 digits as kKey, with a last digit of 2. The modulo 11 sum of those digits is 362,
// which leaves 10, so the check digit must be 11 - 10 = 1.
constexpr const char* kWrongDigit = "50261211222333000181570010000001231000001232";

TEST(FreightRules, KeyIcmsAndCfop)
{
    using namespace cadFrete;
    // The dots are dropped before the key is checked. In it, 57 is the model, 001 the series and
    // 000000123 the number, which is returned as the integer 123.
    const TKeyDocument valid = DocumentFromKey("5026.1211.2223.3300.0181.5700.1000.0001.2310.0000.1231");
    EXPECT_EQ(valid.Check, KeyCheck::Valid);
    EXPECT_EQ(valid.Documento, 123);
    EXPECT_EQ(valid.Modelo, "57");
    EXPECT_EQ(valid.Serie, "001");
    EXPECT_EQ(DocumentFromKey(kWrongDigit).Check, KeyCheck::Invalid);
    // A key of the wrong length is Ignored rather than Invalid, so a half-typed or empty key
    // brings no message.
    EXPECT_EQ(DocumentFromKey(QString(kKey).left(43)).Check, KeyCheck::Ignored);
    EXPECT_EQ(DocumentFromKey("").Check, KeyCheck::Ignored);

    // The first four values are the row before the rule, the last three what it must become; the
    // base itself is not changed. With an empty row the rate becomes 12 and the tax follows: 1000
    // gives 120.
    const struct {
        double base, aliquota, icms, valor;
        double aliquotaDepois, icmsDepois, valorDepois;
    } icms[] = {
        {1000, 0, 0, 0, 12, 120, 1000},
        {1000, 5, 50, 1500, 5, 50, 1500},  // a freight value already there: nothing changes
        {0, 12, 120, 1000, 0, 0, 1000},    // no base: no tax
        {333.33, 0, 0, 0, 12, 40, 333.33}, // 39,9996 to cents
        {0.05, 0, 0, 0, 12, 0.01, 0.05},   // 0,006 rounds up
    };
    for (const auto& c : icms) {
        // Amounts go in as Currency, so the expected cents are compared exactly and not as binary
        // fractions.
        const TIcms after =
            IcmsFromBase({rtl::Currency(c.base), c.aliquota, rtl::Currency(c.icms), rtl::Currency(c.valor)});
        EXPECT_EQ(after.Aliquota, c.aliquotaDepois) << c.base;
        EXPECT_EQ(after.Icms, rtl::Currency(c.icmsDepois)) << c.base;
        EXPECT_EQ(after.Valor, rtl::Currency(c.valorDepois)) << c.base;
    }
    // The first digit alone changes: 5 when the origin is in the second state given, 6 when it is
    // not. The remaining 393 stays.
    EXPECT_EQ(CfopForOrigin(5393, "SP", "MS"), 6393);
    EXPECT_EQ(CfopForOrigin(6393, "MS", "MS"), 5393);
    EXPECT_EQ(CfopForOrigin(5393, "", "MS"), 6393) << "an empty list counts as another state";
}

class FreightDialog : public TransportScreenTest {
protected:
    void SetUp() override
    {
        // Must run first, as the statements below need the station it opens.
        TransportScreenTest::SetUp();
        // Customer 7 is marked as a carrier and customer 8 is not, so a list without the filter
        // would show two names.
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_TRANSP_SN) VALUES (7, 'TRANSPORTES "
                "RAPIDO', "
                "'ATIVO', 'S')");
        st.Exec(
            "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_TRANSP_SN) VALUES (8, 'NAO TRANSPORTA', "
            "'ATIVO', 'N')");
        Line(10, 1);
        // A Monday far ahead: a due date counted from today falls on a weekend some days, and the
        // save then asks about it.
        st.Exec("UPDATE VENDA SET FORMA_PAGAMENTO = 'À VISTA', NR_PARCELAS = 1, DT_1VENCIMENTO = '2030-01-07', "
                "FRETE = ? "
                "WHERE NOTA_FISCAL = 10",
                {QStringLiteral("1 - POR CONTA DO DESTINATÁRIO/REMETENTE")});
    }
    // Gives a sale in edit with the freight button usable. The reference belongs to the fixture's
    // screen, which the tests go on using after the dialog closes.
    TcadVendaF& FreightSale()
    {
        TcadVendaF& f = AlteredSale();
        f.Frete->Habilita();
        EXPECT_TRUE(f.btnLancarFrete->Enabled()) << "the stand-in is gone";
        return f;
    }
    // Reaches the dialog's dataset through the date edit's field, so the helpers read the row the
    // controls are bound to, including values not yet posted.
    static TDataSet* Row(TcadFreteF& d) { return d.suiDBEdit1->Field()->DataSet(); }
    static double Num(TcadFreteF& d, const char* column) { return Row(d)->FieldByName(column)->AsFloat(); }
    static QString Txt(TcadFreteF& d, const char* column) { return Row(d)->FieldByName(column)->AsString(); }
    // Types into an edit of the dialog and leaves it for the next one.
    static void TypeAndLeave(TEdit* edit, const QString& text, TControl* next)
    {
        // Selecting the old text makes the typing replace it and not extend it; with an empty
        // text, Backspace then clears the selection.
        edit->SetFocus();
        edit->selectAll();
        if (text.isEmpty()) vcltest::PressKey(edit, VK_BACK);
        else vcltest::Type(edit, text);
        // Leaving the edit is what stores the value and runs its rule, and the events are
        // processed so the result is there when the caller checks it.
        next->SetFocus();
        vcltest::ProcessEvents();
    }
    // Down moves from the search edit to the grid and Return takes the row the grid stands on, so
    // the result is the first match.
    static void ChooseFirst(TcadBuscaMunicipioF& l)
    {
        vcltest::PressKey(l.FlatEdit8, VK_DOWN);
        vcltest::PressKey(l.suiDBGrid3, VK_RETURN);
    }
};

TEST_F(FreightDialog, KeyIcmsOriginAndRequiredCarrierThenTheSaleSavesTheRow)
{
    TcadVendaF& f = FreightSale();
    vcltest::ExpectModal<TcadFreteF>([this](TcadFreteF& d) {
        EXPECT_EQ(d.Caption(), "Frete");
        EXPECT_EQ(d.suiDBComboBox2->Text(), "1 - POR CONTA DO DESTINATÁRIO/REMETENTE");
        EXPECT_EQ(d.suiDBComboBox1->Text(), "0 - CT-E NORMAL");
        EXPECT_EQ(d.suiDBComboBox1->Items().Count(), 3);
        EXPECT_EQ(d.suiDBComboBox2->Items().Count(), 3);
        // The new row starts with the in-state code and zero amounts; the origin tests later move
        // it to 6393 and back.
        EXPECT_EQ(Num(d, "FRETE_CFOP"), 5393);
        for (const char* c : {"FRETE_BCICMS", "FRETE_PCICMS", "FRETE_VLICMS", "FRETE_VALOR"})
            EXPECT_EQ(Num(d, c), 0) << c;
        // -1 stands for no origin chosen.
        EXPECT_EQ(d.OriginIbgeCode, -1);
        EXPECT_EQ(d.FlatEdit3->Text(), "");
        EXPECT_EQ(d.tbTransportadoras->RecordCount(), 1) << "carriers only";

        // The access key: 43 digits do nothing, a wrong check digit says so, a valid key fills the document.
        TypeAndLeave(d.suiDBEdit3, QString(kKey).left(43), d.suiDBEdit2);
        EXPECT_EQ(Txt(d, "FRETE_MODELO"), "");
        // Announced before the typing, because the message appears while focus is leaving the
        // edit.
        vcltest::ExpectDialog("Chave inválida, confira o número digitado!");
        TypeAndLeave(d.suiDBEdit3, kWrongDigit, d.suiDBEdit2);
        ASSERT_FALSE(vcltest::ShownDialogs().empty());
        EXPECT_EQ(vcltest::ShownDialogs().back().Caption, "ATENÇÃO");
        // A refused key leaves the document fields as they were, so no part of it is taken over.
        EXPECT_EQ(Txt(d, "FRETE_MODELO"), "");
        TypeAndLeave(d.suiDBEdit3, kKey, d.suiDBEdit2);
        EXPECT_EQ(Txt(d, "FRETE_CHAVE"), kKey);
        EXPECT_EQ(Num(d, "FRETE_DOCUMENTO"), 123);
        EXPECT_EQ(Txt(d, "FRETE_MODELO"), "57");
        EXPECT_EQ(Txt(d, "FRETE_SERIE"), "001");

        // The ICMS from the base.
        TypeAndLeave(d.suiDBEdit5, "1000,00", d.suiDBEdit6);
        EXPECT_EQ(Num(d, "FRETE_PCICMS"), 12);
        EXPECT_EQ(Num(d, "FRETE_VLICMS"), 120);
        EXPECT_EQ(Num(d, "FRETE_VALOR"), 1000);
        // Puts 1500 in the freight value, which stops the rule: the new base of 2000 would
        // otherwise raise the tax from 120 to 240.
        TypeAndLeave(d.suiDBEdit8, "1500,00", d.suiDBEdit5);
        TypeAndLeave(d.suiDBEdit5, "2000,00", d.suiDBEdit6);
        EXPECT_EQ(Num(d, "FRETE_VLICMS"), 120) << "a freight value already there";
        EXPECT_EQ(Num(d, "FRETE_VALOR"), 1500);
        // An emptied base counts as 0, not as NULL, and takes the rate and the tax to 0 with it.
        TypeAndLeave(d.suiDBEdit5, "", d.suiDBEdit6);
        EXPECT_FALSE(d.suiDBEdit5->Field()->IsNull());
        EXPECT_EQ(Num(d, "FRETE_BCICMS"), 0);
        EXPECT_EQ(Num(d, "FRETE_PCICMS"), 0);
        EXPECT_EQ(Num(d, "FRETE_VLICMS"), 0);
        TypeAndLeave(d.suiDBEdit7, "", d.suiDBEdit8);
        EXPECT_FALSE(d.suiDBEdit7->Field()->IsNull()) << "an emptied amount is 0";

        // The origin decides the CFOP's first digit.
        vcltest::ExpectModal<TcadBuscaMunicipioF>(ChooseFirst);
        d.FlatEdit3->SetText("sao");
        EXPECT_EQ(d.OriginIbgeCode, 3550308);
        EXPECT_EQ(d.FlatEdit3->Text(), "SÃO PAULO / SP");
        // São Paulo lies outside the company's state, so 5393 turns into 6393; Campo Grande below
        // is in MS and turns it back.
        EXPECT_EQ(Num(d, "FRETE_CFOP"), 6393);
        vcltest::ExpectModal<TcadBuscaMunicipioF>(ChooseFirst);
        d.FlatEdit3->SetText("campo");
        EXPECT_EQ(d.OriginIbgeCode, 5002704);
        EXPECT_EQ(d.FlatEdit3->Text(), "CAMPO GRANDE / MS");
        EXPECT_EQ(Num(d, "FRETE_CFOP"), 5393);

        // Without the carrier the post is refused and the dialog stays on the row.
        TypeAndLeave(d.suiDBEdit1, "191226", d.suiDBEdit3);
        EXPECT_EQ(d.suiDBEdit1->Text(), "19/12/26") << "the year as typed, not cut from four digits";
        // Entering the edit again must not reformat the date, so the text is compared a second
        // time.
        d.suiDBEdit1->SetFocus();
        EXPECT_EQ(d.suiDBEdit1->Text(), "19/12/26");
        Row(d)->FieldByName("COD_CLIENTE")->SetAsInteger(7); // chosen in the list
        EXPECT_EQ(d.suiDBLookupComboBox1->Text(), "TRANSPORTES RAPIDO");
        d.suiDBLookupComboBox1->SetFocus();
        // Delete empties the carrier, which sets up the refusal below.
        vcltest::PressKey(d.suiDBLookupComboBox1, VK_DELETE);
        EXPECT_TRUE(Row(d)->FieldByName("COD_CLIENTE")->IsNull());
        vcltest::ExpectDialog("Favor Preencher os Campos Obrigatórios!");
        vcltest::PressKey(d.suiDBLookupComboBox1, VK_F4);
        // A result of mrNone together with dsInsert shows that the window is still open and the
        // typed row still unposted, so the user can complete it and press F4 again.
        EXPECT_EQ(d.ModalResult(), mrNone);
        EXPECT_EQ(Row(d)->State(), dsInsert);
        Row(d)->FieldByName("COD_CLIENTE")->SetAsInteger(7);
        vcltest::SavePng(&d, "frete");
        vcltest::PressKey(d.suiDBLookupComboBox1, VK_F4);
        EXPECT_EQ(d.ModalResult(), mrOk);
    });
    // The whole function above runs inside this call, which returns once the dialog has closed.
    f.btnLancarFrete->Click();
    // Zero also proves that the dialog opened at all; without it, the checks inside the function
    // might never have run.
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    // Browse means the row was posted to the dataset; the database count below is still 0.
    ASSERT_EQ(f.tbFrete->State(), dsBrowse);
    EXPECT_TRUE(f.btnRemoverFrete->Enabled());
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_FRETE").toInt(), 0) << "in the sale's cache until it is saved";

    vcltest::ExpectDialog("Venda Salva com Sucesso!");
    f.btnSalvarClick(nullptr);
    TQuery q(st.db->Database());
    // The column order matters, since the checks below go by position from 0 to 10.
    q.SQL.SetText(
        "SELECT NOTA_FISCAL, COD_CLIENTE, FRETE_CHAVE, FRETE_DOCUMENTO, FRETE_MODELO, FRETE_SERIE, FRETE_CFOP, "
        "COD_IBGE_ORIGEM, FRETE_VALOR, FRETE_DATA, FRETE_TIPOFRETE FROM CAD_FRETE");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    QVariantList row;
    for (int i = 0; i < 11; ++i) row << q.Fields(i)->Value();
    ASSERT_EQ(row.size(), 11);
    EXPECT_EQ(row[0].toInt(), 10);
    EXPECT_EQ(row[1].toInt(), 7);
    EXPECT_EQ(row[2].toString(), kKey);
    EXPECT_EQ(row[3].toInt(), 123);
    EXPECT_EQ(row[4].toString(), "57");
    EXPECT_EQ(row[5].toString(), "001");
    EXPECT_EQ(row[6].toInt(), 5393);
    // The last origin chosen, Campo Grande, is the one stored, not São Paulo.
    EXPECT_EQ(row[7].toString(), "5002704");
    EXPECT_EQ(row[8].toDouble(), 1500);
    EXPECT_EQ(q.Fields(9)->AsDateTime(), rtl::EncodeDate(2026, 12, 19));
    // The freight kind was not touched in the dialog; it came from the sale's FRETE set in SetUp.
    EXPECT_EQ(row[10].toString(), "1 - POR CONTA DO DESTINATÁRIO/REMETENTE");
}

TEST_F(FreightDialog, AStoredRowShowsItsOriginAndClosingWithoutSavingLeavesItAsItWas)
{
    // The stored origin is in another state while the CFOP is 5393; the dialog has to show the
    // origin from its code.
    st.Exec(
        "INSERT INTO CAD_FRETE (FRETE_CODIGO, NOTA_FISCAL, COD_CLIENTE, FRETE_CHAVE, FRETE_VALOR, FRETE_CFOP, "
        "COD_IBGE_ORIGEM, FRETE_OPERACAO, FRETE_TIPOEMI, FRETE_SITUACAO, FRETE_MODELO, FRETE_SERIE, FRETE_DOCUMENTO, "
        "FRETE_DATA, FRETE_ORIGEM, FRETE_CST) VALUES (1, 10, 7, ?, 80, 5393, '3550308', '0', '1', '00', '57', '001', "
        "123, "
        "'2026-12-01', 'BRASIL', '00')",
        {QString(kKey)});
    // Has no NOTA_FISCAL, so a dialog that ignored the sale could show its 99 in place of the 80.
    st.Exec("INSERT INTO CAD_FRETE (FRETE_CODIGO, COD_CLIENTE, FRETE_VALOR) VALUES (2, 7, 99)"); // another sale's
    TcadVendaF& f = FreightSale();
    vcltest::ExpectModal<TcadFreteF>([this](TcadFreteF& d) {
        EXPECT_EQ(d.OriginIbgeCode, 3550308);
        EXPECT_EQ(d.FlatEdit3->Text(), "SÃO PAULO / SP");
        EXPECT_EQ(Num(d, "FRETE_VALOR"), 80);
        // Changed, then the window's close button.
        TypeAndLeave(d.suiDBEdit8, "500,00", d.suiDBEdit5);
        // Value, carrier and origin are each changed before closing, so the checks below cover a
        // typed field, a cleared lookup and the origin, which is kept outside the row.
        d.suiDBLookupComboBox1->SetFocus();
        vcltest::PressKey(d.suiDBLookupComboBox1, VK_DELETE);
        d.FlatEdit3->SetText("");
        EXPECT_EQ(d.OriginIbgeCode, -1);
        d.Close();
    });
    f.btnLancarFrete->Click();
    // The stored row is back in browse with its old values: 80, carrier 7 and the São Paulo code.
    EXPECT_EQ(f.tbFrete->State(), dsBrowse);
    EXPECT_EQ(f.tbFrete->FieldByName("FRETE_VALOR")->AsFloat(), 80);
    EXPECT_EQ(f.tbFrete->FieldByName("COD_CLIENTE")->AsInteger(), 7);
    EXPECT_EQ(f.tbFrete->FieldByName("COD_IBGE_ORIGEM")->AsString(), "3550308");

    // Emptying the origin and saving keeps the stored origin: only a chosen one is written.
    vcltest::ExpectModal<TcadFreteF>([](TcadFreteF& d) {
        d.FlatEdit3->SetText("");
        // The save button posts the row even though the origin is empty; a stored origin can be
        // replaced by another but not blanked this way.
        d.suiButton2->Click();
    });
    f.btnLancarFrete->Click();
    EXPECT_EQ(f.tbFrete->FieldByName("COD_IBGE_ORIGEM")->AsString(), "3550308");
    GiveUpHeader(*f.tbClientes);
}

TEST_F(FreightDialog, TheKeyboardAndANewCarrier)
{
    TcadVendaF& f = FreightSale();
    vcltest::ExpectModal<TcadFreteF>([this](TcadFreteF& d) {
        // Enter and Escape move through the lists, as through the edits.
        const struct {
            TControl* from;
            Word key;
            TControl* to;
        } moves[] = {
            {d.suiDBComboBox1, VK_RETURN, d.suiDBComboBox2},
            {d.suiDBComboBox2, VK_ESCAPE, d.suiDBComboBox1},
            {d.suiDBLookupComboBox1, VK_RETURN, d.FlatButton3},
            {d.suiDBLookupComboBox1, VK_ESCAPE, d.FlatEdit3},
        };
        for (const auto& m : moves) {
            m.from->SetFocus();
            vcltest::PressKey(m.from->Widget(), m.key);
            vcltest::ProcessEvents();
            // Compares the widget that really holds the focus, and on failure names the starting
            // control, the key and where the focus went.
            EXPECT_EQ(QApplication::focusWidget(), m.to->Widget())
                << m.from->Name().toStdString() << " " << m.key << " "
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "-");
        }
        vcltest::ExpectModal<TCadClientesF>([this](TCadClientesF& c) {
            EXPECT_TRUE(c.CarrierMode);
            // The code is reset to -1 before the customer screen opens, so a customer saved
            // earlier can't be taken for the new carrier.
            EXPECT_EQ(dadosF->SavedCustomerCode, -1);
            st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_TRANSP_SN) VALUES (9, 'NOVA "
                    "TRANSPORTADORA', "
                    "'ATIVO', 'S')");
            // Plays the part of a save in the customer screen: the row is in the table and its
            // code is left where the dialog reads it after the screen closes.
            dadosF->SavedCustomerCode = 9;
        });
        d.FlatButton3->Click();
        EXPECT_EQ(Num(d, "COD_CLIENTE"), 9);
        // Showing the name of a carrier inserted while the dialog was open requires the list of
        // carriers to have been read again.
        EXPECT_EQ(d.suiDBLookupComboBox1->Text(), "NOVA TRANSPORTADORA");
        d.Close();
    });
    f.btnLancarFrete->Click();
    // Closing without saving has to cancel the insert; otherwise the sale would carry an empty
    // freight row into its own save.
    EXPECT_TRUE(f.tbFrete->IsEmpty()) << "a new row left unsaved is given up";
    EXPECT_FALSE(dadosF->KeepEnterKey) << "the program's Enter is back";
    GiveUpHeader(*f.tbClientes);
}

} // namespace freight_dialog_test
