// The garments of a laundry line and the dental chart of a quote: both kept in the document
// screen's cache until the save, on a real database.

#include "SalesFixture.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaItemU.h"
#include "sales/CadVendaLinhasEscrita.h"
#include "sales/SalesScreens.h"
#include "sales/cadListaPecasU.h"
#include "sales/cadOdontoGramaU.h"

#include <QDateTime>

#include <algorithm>
#include <functional>

namespace {

// The line entry as the sale item form does it: posts the line it was given, or leaves with
// "F3-X".
class TScriptedLineForm : public TLinhaForm {
public:
    // Runs after the fixed values are set and before the post, so whatever it writes wins. Left
    // empty, the fixed values stand.
    std::function<void(TDataSet&)> Fill;
    bool Leave = false;
    // Must be set before Mostra runs, since both of its branches dereference it; NewDocument does
    // so.
    TcadVendaF* Sale = nullptr;
    bool Salvando() const override { return false; }
    QString BotaoSalvar() const override { return QStringLiteral("F4 - Salvar"); }
    void PressionaSalvar() override {}
    bool GradeComFoco() const override { return false; }
    int QuantidadeCaixa() const override { return 0; }
    double FatorEstoque() const override { return 0; }
    int MaiorItem() const override { return -1; }
    void SetMaiorItem(int) override {}
    void MostraProduto(int) override {}
    // Sets fields and posts without inserting a row itself, so the dataset it is handed must
    // already be in insert or edit state.
    TModalResult Mostra(TDataSource* lines) override
    {
        if (Leave) {
            // Leaving touches no field and posts nothing; it only lowers the flag that asks for a
            // further line and reports the cancel.
            Sale->OdontoContinuar = false;
            return mrCancel;
        }
        TDataSet& l = *lines->DataSet();
        l.FieldByName("NOTA_FISCAL")->SetValue(Sale->tbClientes->FieldByName("NOTA_FISCAL")->Value());
        // This text comes back later as the hint of a tooth already on the document.
        l.FieldByName("SERVICO")->SetAsString("RESTAURAÇÃO");
        l.FieldByName("TIPOVENDAITEM")->SetAsString("SERVIÇO");
        l.FieldByName("VL_UNIT")->SetAsFloat(100);
        l.FieldByName("VL_BRUTO")->SetAsFloat(100);
        l.FieldByName("VL_VENDIDO")->SetAsFloat(100);
        if (Fill) Fill(l);
        l.Post();
        return mrOk;
    }
};

class SalePiecesChart : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        // Has no WHERE, so every company row gets the value. A test that needs another one updates
        // the table again after this.
        st.Exec("UPDATE EMPRESA SET CRT = '3'");
    }
    // A new document with its header filled, ready to take lines.
    TcadVendaF& NewDocument()
    {
        TcadVendaF& f = Screen();
        form.Sale = &f;
        f.LinhaForm = &form;
        vcltest::ShowForm(&f);
        // EXPECT and not ASSERT, because a fatal assertion needs a function returning void and
        // this one returns the screen.
        EXPECT_EQ(HeaderState(*f.tbClientes), THeaderState::New);
        f.Ocupado = true;
        WriteHeader(*f.tbClientes, "COD_CLIENTE", 1);
        WriteHeader(*f.tbClientes, "COD_CFOP", QStringLiteral("5.102"));
        WriteHeader(*f.tbClientes, "COD_DEPARTAMENTO", 1);
        f.Ocupado = false;
        // The same customer number as the header's COD_CLIENTE above; the parameter has to be set
        // before the query opens.
        f.qryListaClientes->ParamByName("pCliente").SetAsInteger(1); // the customer picked
        f.qryListaClientes->Open();
        f.SetActiveControl(nullptr);
        f.SetPickerText(f.edtCliente, "CONSUMIDOR");
        return f;
    }
    int AddLine(TcadVendaF& f, const QString& text)
    {
        // Writes the line straight into the screen's dataset, without any line form, and holds the
        // editing flag up only during the insert. The code returned is read from the current row,
        // so it relies on the insert leaving the dataset on the new line.
        f.ItemEmEdicao = true;
        LinhasInclui(*f.tbVendaItem, &f.Linhas,
                     {{{"NOTA_FISCAL", f.tbClientes->FieldByName("NOTA_FISCAL")->Value()},
                       {"SERVICO", text},
                       {"TIPOVENDAITEM", "SERVIÇO"},
                       {"QTDE", 1.0},
                       {"VL_UNIT", 10.0},
                       {"VL_BRUTO", 10.0},
                       {"VL_VENDIDO", 10.0}}});
        f.ItemEmEdicao = false;
        return f.tbVendaItem->FieldByName("COD_VENDAITEM")->AsInteger();
    }
    // Saved as a quote, which asks for no instalment.
    void SaveAsQuote(TcadVendaF& f)
    {
        WriteHeader(*f.tbClientes, "VALIDADE_ORC", QDateTime::currentDateTime().addDays(10));
        WriteHeader(*f.tbClientes, "BO_ORCAMENTO", QStringLiteral("S"));
        // The timer's handler is called directly, so the test does not wait for the timer to fire.
        f.timerOrcamentoTimer(nullptr);
        // The expected dialog is announced before the click, because the click itself brings it
        // up.
        vcltest::ExpectDialog("Orçamento Salvo");
        f.btnSalvarClick(nullptr);
        // A fatal failure here only leaves this helper; the calling test goes on with its next
        // statement.
        ASSERT_EQ(HeaderState(*f.tbClientes), THeaderState::Shown);
    }
    void Piece(TcadListaPecasF& d, const QString& quantity, const QString& description)
    {
        // Both edits are overwritten on each call, so text left by a refused entry does not leak
        // into the next one.
        d.edtQuantidade->SetText(quantity);
        d.edtDescricao->SetText(description);
        d.btnSalvarClick(nullptr);
    }
    // The number of the garment the list holds apart while it is entered; 0 when none.
    static int Pending(TcadVendaF& f)
    {
        // Garment numbers start at 1 on each line, so 0 can stand for "none", whether nothing is
        // being entered or the entry carries no number.
        if (!f.PecaEmEdicao) return 0;
        for (const auto& [name, value] : f.PecaEmEdicao->Valores)
            if (name == QLatin1String("ROUPAS_CODIGO")) return value.toInt();
        return 0;
    }
    TScriptedLineForm form;
};

TEST_F(SalePiecesChart, GarmentsAreNumberedPerLineTotalledAndWrittenOnlyWithTheSave)
{
    Business("LAVANDERIA");
    TcadVendaF& f = NewDocument();
    const int first = AddLine(f, "LAVAR");
    {
        TcadListaPecasF d(nullptr, &f);
        vcltest::ShowForm(&d);
        // Opening the dialog already begins a new garment. It is held outside tbPecas, which is
        // why the list is still empty while number 1 is taken.
        ASSERT_TRUE(f.PecaEmEdicao && f.PecaEmEdicao->Nova);
        EXPECT_TRUE(f.tbPecas->IsEmpty());
        EXPECT_EQ(Pending(f), 1);
        EXPECT_EQ(d.lblTotal->Caption(), "Total Peças: 00");
        EXPECT_EQ(d.edtQuantidade->Text(), "1");
        // Typed in lower case on purpose: the saved row is expected as CAMISA.
        Piece(d, "3", "camisa");
        Piece(d, "2", "CALÇA");
        Piece(d, "5", "MEIA");
        EXPECT_EQ(d.lblTotal->Caption(), "Total Peças: 10");
        // Garments 1, 2 and 3 are stored with 3 + 2 + 5 = 10 pieces, so the entry now open is
        // number 4.
        EXPECT_EQ(Pending(f), 4);
        // A description without a quantity stores nothing and asks for the quantity.
        Piece(d, "", "TOALHA");
        EXPECT_TRUE(d.edtQuantidade->Focused());
        // A fractional quantity is turned away like a missing one: the focus goes back to the
        // quantity and the total stays at 10.
        Piece(d, "1,5", "TOALHA");
        EXPECT_TRUE(d.edtQuantidade->Focused());
        EXPECT_EQ(d.lblTotal->Caption(), "Total Peças: 10");
        // Choosing garment 2 loads it; excluding it keeps the numbers of the others.
        d.btnCancelarClick(nullptr);
        ASSERT_TRUE(f.tbPecas->Locate("ROUPAS_CODIGO", 2));
        // Nothing was called on the dialog: moving the cursor of the screen's tbPecas is enough
        // for it to load the garment.
        EXPECT_EQ(d.edtDescricao->Text(), "CALÇA");
        ASSERT_TRUE(f.PecaEmEdicao && !f.PecaEmEdicao->Nova);
        EXPECT_EQ(Pending(f), 2);
        // The two dialogs come in this order: the question, answered with yes, and then the notice
        // that the garment is gone.
        vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
        vcltest::ExpectDialog("Excluído com sucesso!");
        d.btnExcluirClick(nullptr);
        // The next number follows the highest one in use, not the count. With garments 1 and 3
        // left, count plus one would give 3 and clash with MEIA.
        EXPECT_EQ(Pending(f), 4);
        // The 2 pieces of CALÇA are gone, 10 - 2 = 8, shown with two digits.
        EXPECT_EQ(d.lblTotal->Caption(), "Total Peças: 08");
        d.Close();
    }
    // A second line starts with none; the first keeps its own in the cache.
    const int second = AddLine(f, "PASSAR");
    {
        TcadListaPecasF d(nullptr, &f);
        vcltest::ShowForm(&d);
        EXPECT_EQ(d.lblTotal->Caption(), "Total Peças: 00");
        // Numbering restarts on each line, so a garment is identified by line code and number
        // together, not by its number alone.
        EXPECT_EQ(Pending(f), 1);
        Piece(d, "4", "LENÇOL");
        d.Close();
    }
    // Going back to the first line is enough to bring its two garments back into tbPecas, although
    // nothing has reached the table yet.
    ASSERT_TRUE(f.tbVendaItem->Locate("COD_VENDAITEM", first));
    EXPECT_EQ(f.tbPecas->RecordCount(), 2);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_ROUPAS").toInt(), 0);
    SaveAsQuote(f);
    TQuery q(dadosF->Dados);
    q.SQL.SetText("SELECT COD_VENDAITEM, ROUPAS_CODIGO, ROUPAS_QTDE, ROUPAS_DESCRICAO FROM CAD_ROUPAS ORDER BY 1, 2");
    q.Open();
    QStringList rows;
    // The line codes are replaced by A and B so the expected list does not depend on generated
    // numbers; a row belonging to neither line would show up as "?".
    for (; !q.Eof(); q.Next())
        rows << QStringLiteral("%1/%2/%3/%4")
                    .arg(q.Fields(0)->AsInteger() == first    ? "A"
                         : q.Fields(0)->AsInteger() == second ? "B"
                                                              : "?")
                    .arg(q.Fields(1)->AsInteger())
                    .arg(q.Fields(2)->AsInteger())
                    .arg(q.Fields(3)->AsString());
    // The gap left by garment 2 is kept in the table: line A is saved with numbers 1 and 3, not
    // renumbered.
    EXPECT_EQ(rows, QStringList({"A/1/3/CAMISA", "A/3/5/MEIA", "B/1/4/LENÇOL"}));
}

// The garments entered while the item form adds a line are that line's, though the screen's lines
// take the line only at its save and stand on another until then.
TEST_F(SalePiecesChart, TheGarmentsOfALineTheItemFormAddsAreThatLinesOwn)
{
    Business("LAVANDERIA");
    SalesScreens::RegisterSatelliteScreens();
    TcadVendaF& f = NewDocument();
    const int before = AddLine(f, "PASSAR");
    // A quote asks for no withdrawal date before its lines.
    WriteHeader(*f.tbClientes, "BO_ORCAMENTO", QStringLiteral("S"));
    f.timerOrcamentoTimer(nullptr);
    // Has to come after NewDocument, which puts the scripted form in place; here the real item
    // form is wanted.
    SalesScreens::AttachLineForm(f);
    // Stays 0 if the callback below never gets as far as reading the code, which the check after
    // the click catches.
    int added = 0;
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        TDataSet* l = item.Line();
        // The form edits a dataset of its own, and the line has its code there before it is saved.
        ASSERT_NE(l, f.tbVendaItem);
        added = l->FieldByName("COD_VENDAITEM")->AsInteger();
        l->FieldByName("TIPOVENDAITEM")->SetAsString("PRODUTO SEM CADASTRO");
        item.suiDBComboBox1Change(nullptr);
        l->FieldByName("SERVICO")->SetAsString("LAVAR");
        for (const char* c : {"VL_UNIT", "VL_BRUTO", "VL_VENDIDO"}) l->FieldByName(c)->SetAsFloat(10);
        // Registered inside the outer callback and before the click, because this second dialog
        // opens while the item form is still showing.
        vcltest::ExpectModal<TcadListaPecasF>([&](TcadListaPecasF& d) {
            EXPECT_EQ(d.lblTotal->Caption(), "Total Peças: 00");
            Piece(d, "2", "CAMISA");
        });
        item.btnListaPecas->Click();
        // The garment is already entered, yet the screen still stands on the older line. Filing
        // garments under the screen's current line would give them to the wrong one.
        EXPECT_EQ(f.tbVendaItem->FieldByName("COD_VENDAITEM")->AsInteger(), before);
        item.suiButton2Click(nullptr);
    });
    // The item form opens within this call, so the callback above has finished by the time it
    // returns.
    f.CadastrarConta1Click(nullptr);
    ASSERT_NE(added, 0);
    ASSERT_TRUE(f.tbVendaItem->Locate("COD_VENDAITEM", before));
    EXPECT_TRUE(f.tbPecas->IsEmpty());
    ASSERT_TRUE(f.tbVendaItem->Locate("COD_VENDAITEM", added));
    ASSERT_FALSE(f.tbPecas->IsEmpty());
    EXPECT_EQ(f.tbPecas->FieldByName("ROUPAS_DESCRICAO")->AsString(), "CAMISA");
    SaveAsQuote(f);
    // The join works only if the garment and the line were saved under the same code.
    EXPECT_EQ(st.Value("SELECT I.SERVICO || '/' || R.ROUPAS_QTDE || '/' || R.ROUPAS_DESCRICAO FROM CAD_ROUPAS R "
                       "JOIN VENDAITEM I ON I.COD_VENDAITEM = R.COD_VENDAITEM")
                  .toString(),
              "LAVAR/2/CAMISA");
}

TEST_F(SalePiecesChart, RegisteringTheGarmentsDialogEnablesTheLineFormsListOfPieces)
{
    Business("LAVANDERIA");
    {
        // Built and destroyed before the registration, to show the button disabled; the form
        // further down is built after it and has the button enabled.
        TCadVendaItemF item(nullptr);
        EXPECT_FALSE(item.btnListaPecas->Enabled());
    }
    SalesScreens::RegisterSatelliteScreens();
    TcadVendaF& f = NewDocument();
    AddLine(f, "LAVAR");
    TCadVendaItemF item(nullptr);
    ASSERT_TRUE(item.btnListaPecas->Enabled());
    vcltest::ExpectModal<TcadListaPecasF>(
        [](TcadListaPecasF& d) {
            // The global pointer refers to the dialog only while it is open and is null again once
            // the click returns.
            EXPECT_EQ(cadListaPecasF, &d);
            EXPECT_EQ(d.lblTotal->Caption(), "Total Peças: 00");
        },
        mrCancel);
    item.btnListaPecas->Click();
    EXPECT_EQ(cadListaPecasF, nullptr);
    for (const char* s : {"TcadListaPecasF", "TVendaRapidaF"}) PrincipalScreens::Unregister(s);
}

TEST(DentalChartRules, TheFdiTeeth)
{
    const std::vector<int> teeth = OdontoGramaRules::Dentes();
    // Fatal, because the checks below index into the list. The 52 are 32 permanent teeth followed
    // by 20 milk teeth, so index 32 is the first milk tooth.
    ASSERT_EQ(teeth.size(), 52u);
    EXPECT_EQ(std::count_if(teeth.begin(), teeth.end(), OdontoGramaRules::Permanente), 32);
    const std::vector<int> head(teeth.begin(), teeth.begin() + 10);
    // The upper row runs across the mouth: 18 down to 11, then on from 21 upwards.
    EXPECT_EQ(head, std::vector<int>({18, 17, 16, 15, 14, 13, 12, 11, 21, 22}));
    EXPECT_EQ(teeth[32], 55);
    EXPECT_EQ(teeth.back(), 75);
    // One tooth for each quadrant digit from 1 to 8. Digits 5 to 8 repeat the sides of 1 to 4, but
    // the names differ: position 4 is a premolar in 44 and the first molar in 64, as milk teeth
    // have no premolars.
    const struct {
        int tooth;
        const char* quadrant;
        const char* name;
    } cases[] = {{11, "Superior Direito", "Incisivo Central"},  {28, "Superior Esquerdo", "Terceiro Molar"},
                 {33, "Inferior Esquerdo", "Canino"},           {44, "Inferior Direito", "Primeiro Pré-Molar"},
                 {55, "Superior Direito", "Segundo Molar"},     {64, "Superior Esquerdo", "Primeiro Molar"},
                 {72, "Inferior Esquerdo", "Incisivo Lateral"}, {81, "Inferior Direito", "Incisivo Central"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tooth);
        EXPECT_EQ(OdontoGramaRules::Quadrante(c.tooth / 10), QString::fromUtf8(c.quadrant));
        EXPECT_EQ(OdontoGramaRules::NomeDente(c.tooth), QString::fromUtf8(c.name));
    }
}

TEST_F(SalePiecesChart, ChosenTeethGoWithTheSavedLineAndOnlyWithTheSave)
{
    Business("COMÉRCIO");
    TcadVendaF& f = NewDocument();
    AddLine(f, "LIMPEZA");
    f.tbOdontoGrama->Open();
    int line = -1;
    {
        TcadOdontoGramaF chart(nullptr, &f);
        vcltest::ShowForm(&chart);
        // Tooth 12 is clicked twice, so it is chosen and then freed again; 11, 21 and 36 remain.
        for (int tooth : {11, 21, 36, 12, 12}) chart.DenteClick(tooth);
        EXPECT_EQ(chart.Estado(11), TcadOdontoGramaF::Escolhido);
        EXPECT_EQ(chart.Estado(12), TcadOdontoGramaF::Livre);
        chart.btnContinuarClick(nullptr);
        // The scripted form does not touch this flag when it posts a line, so it is the code
        // behind the button that has to lower it.
        EXPECT_FALSE(f.OdontoContinuar);
        // After the button the screen's lines stand on the line just posted, not on LIMPEZA, so
        // this is the code the teeth must carry.
        line = f.tbVendaItem->FieldByName("COD_VENDAITEM")->AsInteger();
    }
    ASSERT_EQ(f.tbOdontoGrama->RecordCount(), 3);
    QStringList rows;
    for (f.tbOdontoGrama->First(); !f.tbOdontoGrama->Eof(); f.tbOdontoGrama->Next()) {
        EXPECT_EQ(f.tbOdontoGrama->FieldByName("COD_VENDAITEM")->AsInteger(), line);
        EXPECT_EQ(f.tbOdontoGrama->FieldByName("NOTA_FISCAL")->AsInteger(),
                  f.tbClientes->FieldByName("NOTA_FISCAL")->AsInteger());
        rows << f.tbOdontoGrama->FieldByName("ODONTOGRAMA_DENTE")->AsString();
    }
    EXPECT_EQ(rows.size(), 3);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_ODONTOGRAMA").toInt(), 0);

    // Teeth on the document are green: they cannot be chosen, and "Permanentes" leaves them.
    {
        TcadOdontoGramaF chart(nullptr, &f);
        vcltest::ShowForm(&chart);
        // The table is still empty at this point, so the state of the tooth comes from the rows in
        // the cache.
        EXPECT_EQ(chart.Estado(21), TcadOdontoGramaF::Incluso);
        EXPECT_EQ(chart.Dente(21)->Hint(), "RESTAURAÇÃO");
        vcltest::ExpectDialog("Este dente já está incluso no orçamento!");
        chart.DenteClick(21);
        EXPECT_EQ(chart.Estado(21), TcadOdontoGramaF::Incluso);
        chart.DenteClick(14);
        // The button inverts the teeth instead of choosing them all: 14, just chosen, becomes free
        // and 15 becomes chosen. Teeth already on the document and milk teeth such as 51 keep
        // their state, and a second press turns 14 and 15 back.
        chart.btnPermanentesClick(nullptr);
        EXPECT_EQ(chart.Estado(14), TcadOdontoGramaF::Livre);
        EXPECT_EQ(chart.Estado(15), TcadOdontoGramaF::Escolhido);
        EXPECT_EQ(chart.Estado(11), TcadOdontoGramaF::Incluso);
        EXPECT_EQ(chart.Estado(51), TcadOdontoGramaF::Livre);
        chart.btnPermanentesClick(nullptr);
        EXPECT_EQ(chart.Estado(14), TcadOdontoGramaF::Escolhido);
        EXPECT_EQ(chart.Estado(15), TcadOdontoGramaF::Livre);
        chart.btnDentesLeiteClick(nullptr);
        EXPECT_EQ(chart.Estado(85), TcadOdontoGramaF::Escolhido);
        EXPECT_FALSE(vcltest::SavePng(&chart, "odontograma").isEmpty());
        // Closed without "F4 -Continuar": nothing.
        chart.Close();
    }
    EXPECT_EQ(f.tbOdontoGrama->RecordCount(), 3);
    // Left with "F3-X": nothing either.
    {
        TcadOdontoGramaF chart(nullptr, &f);
        vcltest::ShowForm(&chart);
        chart.DenteClick(48);
        // Makes the line form cancel for this one attempt, so tooth 48 has no line to belong to
        // and must not be stored.
        form.Leave = true;
        chart.btnContinuarClick(nullptr);
        form.Leave = false;
    }
    EXPECT_EQ(f.tbOdontoGrama->RecordCount(), 3);
    SaveAsQuote(f);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_ODONTOGRAMA WHERE COD_VENDAITEM = ?", {line}).toInt(), 3);
    // The inner select sorts the teeth before LIST joins them, which gives the text a fixed order.
    EXPECT_EQ(
        st.Value("SELECT LIST(ODONTOGRAMA_DENTE, ',') FROM (SELECT ODONTOGRAMA_DENTE FROM CAD_ODONTOGRAMA ORDER BY 1)")
            .toString(),
        "11,21,36");
}

TEST_F(SalePiecesChart, TheSaleItemFormEndsTheEntryWithTheTreatmentLine)
{
    // Overrides the value that SetUp wrote for the same column.
    st.Exec("UPDATE EMPRESA SET CRT = '3 - REGIME NORMAL', EMPRESA_CONTROLA_COMISSAO = 'N'");
    Business("COMÉRCIO");
    st.Exec("INSERT INTO CFOP (COD_CFOP) VALUES ('5.102')");
    st.Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (1, 'CLINICA')");
    st.Exec(
        "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, STATUS, CODIGO_GRUPO, UNIDADE, VALOR_FIXO, VL_VENDA) "
        "VALUES (1, 101, 'RESINA', 'ATIVO', 1, 'UN', 'S', 100)");
    Document(10);
    TcadVendaF& f = Screen();
    SalesScreens::AttachLineForm(f);
    // The request is set before the form is shown, so the screen comes up on the existing document
    // 10 instead of a new one.
    main->OpenDocumentRequest = true;
    main->OpenDocumentNumber = 10;
    vcltest::ShowForm(&f);
    CadVendaCabecalhoEscrita::Comeca(*f.tbClientes);
    f.tbOdontoGrama->Open();
    {
        TcadOdontoGramaF chart(nullptr, &f);
        vcltest::ShowForm(&chart);
        chart.DenteClick(11);
        chart.DenteClick(12);
        // Here the real item form takes the place of the scripted one: it finds the product, and
        // its save button has to end the entry instead of starting another line.
        vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
            item.edtPesquisa->SetText("RESINA");
            item.localiza();
            ASSERT_TRUE(item.qryLocaliza->Locate("COD_PRODUTO", 1));
            item.suiButton2Click(nullptr);
            // The treatment line is saved and no next line begun.
            EXPECT_EQ(item.Line()->State(), dsBrowse);
        });
        chart.btnContinuarClick(nullptr);
    }
    // The item form outlives its modal run and stays in the global pointer, so it is deleted here
    // and the pointer cleared to leave nothing dangling.
    delete CadVendaItemF;
    CadVendaItemF = nullptr;
    // Two teeth share a single treatment line; there is not one line per tooth.
    ASSERT_EQ(f.tbVendaItem->RecordCount(), 1);
    const int line = f.tbVendaItem->FieldByName("COD_VENDAITEM")->AsInteger();
    ASSERT_EQ(f.tbOdontoGrama->RecordCount(), 2);
    for (f.tbOdontoGrama->First(); !f.tbOdontoGrama->Eof(); f.tbOdontoGrama->Next())
        EXPECT_EQ(f.tbOdontoGrama->FieldByName("COD_VENDAITEM")->AsInteger(), line);
    EXPECT_FALSE(f.OdontoContinuar);
    // The test ends without a save, so the header edit and the cached line changes are dropped.
    GiveUpHeader(*f.tbClientes);
    f.tbVendaItem->CancelUpdates();
}

TEST_F(SalePiecesChart, TheChartEntryFollowsTheCompanySetting)
{
    Business("COMÉRCIO");
    TcadVendaF& f = NewDocument();
    // The menu item's visibility is worked out when the menu pops up, so the handler is called
    // again after the setting changes.
    f.PopupMenu1->OnPopup(nullptr);
    EXPECT_FALSE(f.mnuIncluirItemOdonto->Visible());
    st.Exec("UPDATE EMPRESA SET EMPRESA_ODONTOGRAMA = 'S'");
    // The update went past this query, which still holds the old company row; it is closed and
    // positioned anew so the menu sees the new setting.
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    f.PopupMenu1->OnPopup(nullptr);
    EXPECT_TRUE(f.mnuIncluirItemOdonto->Visible());
    EXPECT_TRUE(f.mnuIncluirItemOdonto->Enabled());
}

} // namespace
