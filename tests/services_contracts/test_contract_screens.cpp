// The contract screens against the test database and .docx templates made here: the template
// screen's field names, refusals, choice, search and delete; the list that goes straight to the
// filling screen; the filling, its customer, its recording and the document opened.

#include "ContractFixture.h"
#include "core/controls/TFlatEditUnit.h"
#include "people/cadBuscaClienteU.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "services/contracts/CadGeradorContratoU.h"
#include "services/contracts/cadContratoListaU.h"
#include "services/contracts/cadImprimeContratoU.h"

using namespace contracttest;
namespace C = ContratoRules;

namespace {

// Adds two customers to the base fixture: 5 has address, phone, birthplace and birth date, 6 has
// little more than a name and a CNPJ. Changing from 5 to 6 therefore shows whether old values are
// cleared.
class ContractScreens : public ContractTest {
protected:
    void SetUp() override
    {
        // Must run first: it creates the database that Exec uses.
        ContractTest::SetUp();
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, ENDERECO_RESIDENCIAL, CELULAR, CPF_CNPJ, "
             "CLI_CIDADENATAL, CLI_UFNATAL, DT_NASCIMENTO) VALUES (5, 'MARIA DA SILVA', 'ATIVO', 'RUA DAS FLORES', "
             "'(11)98888-7777', '529.982.247-25', 'CAMPINAS', 'SP', '1990-02-28')");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CPF_CNPJ) VALUES (6, 'PADARIA LTDA', "
             "'ATIVO', '11222333000181')");
    }
    // The caller owns the form, which works on the fixture's database and so must be gone before
    // TearDown. A local variable in the test body ensures that.
    std::unique_ptr<TCadGeradorContratoF> Generator()
    {
        auto f = std::make_unique<TCadGeradorContratoF>(nullptr, &db());
        vcltest::ShowForm(f.get());
        return f;
    }
    static QStringList Entries(TCadGeradorContratoF& f)
    {
        QStringList out;
        for (TFlatEdit* e : f.Campos) out << e->Text();
        return out;
    }
    // The filling screen of a new contract of the template, as the list prepares it.
    std::unique_ptr<TcadImprimeContratoF> Filling(int id, const QString& file, const C::TSlots& names)
    {
        // Everything the screen needs is set before it is shown, in place of the list that would
        // normally do it.
        auto f = std::make_unique<TcadImprimeContratoF>(nullptr, &db());
        f->ContratoId = id;
        f->Novo = true;
        f->UserCode = 61;
        // A fixed clock, so that the stored times can be compared as exact text.
        f->Now = [] { return rtl::QDateTimeToDateTime(QDateTime(QDate(2026, 5, 10), QTime(9, 30))); };
        f->FlatEdit32->SetText("10/05/2026 09:30");
        f->Modelo = file;
        f->PreparaCampos(names);
        vcltest::ShowForm(f.get());
        return f;
    }
    static C::TSlots Names(const QStringList& l)
    {
        // Places beyond the end of l stay empty, which the filling screen treats as fields without
        // a name. l must not be longer than TSlots has places.
        C::TSlots s;
        for (int i = 0; i < l.size(); ++i) s[size_t(i)] = l[i];
        return s;
    }
};

} // namespace

TEST_F(ContractScreens, TheTemplateScreenKeepsTheNamesInParenthesesAndRefusesAnIncompleteTemplate)
{
    auto f = Generator();
    // 3 is the state without a chosen template, 2 the one with a template chosen, as the next test
    // shows.
    EXPECT_EQ(f->Operacao, 3);
    EXPECT_FALSE(f->FlatButton6->Enabled());
    EXPECT_TRUE(f->FlatButton2->Enabled());
    TFlatEdit* e = f->Campos[0];
    e->SetFocus();
    // Wrapping happens at every key: "v" gives "(V)" with the caret before the closing
    // parenthesis, so "a" lands inside and gives "(VA)".
    vcltest::Type(e, "valor");
    EXPECT_EQ(e->Text(), "(VALOR)");
    // A text set from code is wrapped too, so emptying the entry leaves the bare parentheses until
    // the focus moves on.
    e->SetText("");
    EXPECT_EQ(e->Text(), "()");
    f->Campos[1]->SetFocus();
    // Lets the focus change take effect, since the entry is cleaned up when it is left.
    vcltest::ProcessEvents();
    EXPECT_EQ(e->Text(), "");

    // A dialog is announced before the key that raises it, because the key press does not return
    // until the dialog has been answered.
    vcltest::ExpectDialog("Favor informar o nome do contrato!");
    vcltest::PressKey(f.get(), VK_F4);
    f->FlatEdit1->SetText("LOCAÇÃO");
    // With the name given, the next refusal can come just from the file, which does not exist.
    f->FlatEdit2->SetText(Folder() + "/Falta.docx");
    f->VerificaArquivo();
    EXPECT_EQ(f->Label8->Caption(), "Arquivo não encontrado");
    vcltest::ExpectDialog("Favor informar um arquivo válido!");
    vcltest::PressKey(f.get(), VK_F4);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_CONTRATO").toInt(), 0);

    ASSERT_TRUE(WriteDocx(Folder() + "/Locacao.docx", {{"x"}}));
    vcltest::ExpectOpenFile("Selecione um arquivo do Word", Folder() + "/Locacao.docx");
    vcltest::Press(f->FlatButton7);
    EXPECT_EQ(f->Label8->Caption(), "Arquivo válido");
    f->Campos[0]->SetText("(VALOR MENSALIDADE)");
    // Fields 2 to 4 are left empty on purpose: the gap must be kept, with PRAZO stored in
    // CONTRATO_CAMPO05 and not moved up.
    f->Campos[4]->SetText("(PRAZO)");
    vcltest::SavePng(f.get(), "gerador-contrato");
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::PressKey(f.get(), VK_F4);
    // In Firebird a null makes the whole concatenation null, so the empty field goes through
    // COALESCE. The "nulo" expected below shows that it is stored as null and not as an empty
    // text.
    EXPECT_EQ(Value("SELECT CONTRATO_NOME || '|' || CONTRATO_ARQUIVO || '|' || CONTRATO_CAMPO01 || '|' || "
                    "COALESCE(CONTRATO_CAMPO02, 'nulo') || '|' || CONTRATO_CAMPO05 FROM CAD_CONTRATO")
                  .toString(),
              "LOCAÇÃO|" + Folder() + "/Locacao.docx|(VALOR MENSALIDADE)|nulo|(PRAZO)");
    // A successful save clears the entries.
    EXPECT_EQ(Entries(*f), QStringList(15, ""));
    EXPECT_FALSE(f->FlatButton2->Enabled());
    EXPECT_TRUE(f->FlatButton3->Enabled());
}

TEST_F(ContractScreens, ChoosingSavingSearchingAndDeletingTemplates)
{
    // Ten names in one template and three in the other, so that moving from the first to the
    // second must empty seven entries.
    QStringList dez;
    for (int i = 1; i <= 10; ++i) dez << QString("(C%1)").arg(i);
    const int a = Template("DEZ CAMPOS", dez, Folder() + "/a.docx");
    const int b = Template("TRES CAMPOS", {"(X)", "(Y)", "(Z)"}, Folder() + "/b.docx");
    // One contract for each template, so the delete further down can show that it takes b's and
    // leaves a's.
    Exec("INSERT INTO CAD_CONTRATOITEM (CONTRATOITEM_ID, CONTRATO_ID, USUARIO_CODIGO) VALUES (1, ?, 61)", {b});
    Exec("INSERT INTO CAD_CONTRATOITEM (CONTRATOITEM_ID, CONTRATO_ID, USUARIO_CODIGO) VALUES (2, ?, 61)", {a});
    auto f = Generator();
    // The screen follows the query's current record, so moving the cursor is enough to choose a
    // template.
    f->qryContrato->Locate("CONTRATO_ID", a);
    EXPECT_EQ(f->Operacao, 2);
    EXPECT_EQ(Entries(*f).mid(0, 10), dez);
    f->qryContrato->Locate("CONTRATO_ID", b);
    EXPECT_EQ(f->ContratoAtual, b);
    // Checks all fifteen entries: names left over from the ten-field template would show up here.
    EXPECT_EQ(Entries(*f), QStringList({"(X)", "(Y)", "(Z)"}) + QStringList(12, ""));
    EXPECT_EQ(f->Label8->Caption(), "Arquivo válido");

    // An edited template is stored as typed and stays chosen; F6 opens its list.
    f->FlatEdit1->SetText("TRÊS CAMPOS");
    f->Campos[3]->SetText("(W)");
    vcltest::ExpectDialog("Alterado com sucesso!");
    // The same key that adds a template updates it when one is chosen.
    vcltest::PressKey(f.get(), VK_F4);
    EXPECT_EQ(Value("SELECT CONTRATO_NOME || CONTRATO_CAMPO04 FROM CAD_CONTRATO WHERE CONTRATO_ID = ?", {b}).toString(),
              "TRÊS CAMPOS(W)");
    EXPECT_EQ(f->TemplateId(), b);
    // Set inside the callback and compared after it, so the test also fails if the list did not
    // open.
    int listed = 0;
    vcltest::ExpectModal<TcadContratoListaF>([&](TcadContratoListaF& l) {
        listed = l.ContratoId;
        EXPECT_EQ(l.Modelo, Folder() + "/b.docx");
        // b's contract alone, although the table also holds one of a's.
        EXPECT_EQ(l.qryLista->RecordCount(), 1);
    });
    vcltest::PressKey(f.get(), VK_F6);
    EXPECT_EQ(listed, b);

    // The search: digits, then a text.
    f->FlatEdit3->SetText(QString::number(b));
    EXPECT_EQ(f->TemplateId(), b);
    f->FlatEdit3->SetText("dez");
    EXPECT_EQ(f->TemplateId(), a);
    // A search without a result leaves no template chosen, so the entries cannot be saved over one
    // that is out of sight.
    f->FlatEdit3->SetText("nenhum");
    EXPECT_EQ(f->Operacao, 3);
    // The search narrows qryContrato, so it is cleared before b is looked for again.
    f->FlatEdit3->SetText("");

    // Deleting a template deletes its contracts.
    f->qryContrato->Locate("CONTRATO_ID", b);
    // The first answer is no and must leave both templates; the second round confirms.
    vcltest::ExpectDialog("Tem certeza que deseja excluir este contrato?", mrNo);
    vcltest::PressKey(f.get(), VK_F5);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_CONTRATO").toInt(), 2);
    vcltest::ExpectDialog("Tem certeza que deseja excluir este contrato?", mrYes);
    vcltest::ExpectDialog("Excluído com sucesso!");
    vcltest::PressKey(f.get(), VK_F5);
    // With one row left LIST gives a single number. Two rows would give a text with a comma, which
    // toInt turns into 0, so this checks the count and the id at once.
    EXPECT_EQ(Value("SELECT LIST(CONTRATO_ID) FROM CAD_CONTRATO").toInt(), a);
    EXPECT_EQ(Value("SELECT LIST(CONTRATO_ID) FROM CAD_CONTRATOITEM").toInt(), a);
    EXPECT_EQ(f->Operacao, 3);

    // Closing asks; "Não" keeps the screen.
    vcltest::ExpectDialog("Tem certeza que deseja fechar?", mrNo);
    f->Close();
    EXPECT_TRUE(f->isVisible());
    f->qryContrato->Locate("CONTRATO_ID", a);
    vcltest::ExpectDialog("Tem certeza que deseja fechar sem salvar alterações?", mrYes);
    vcltest::PressKey(f.get(), VK_ESCAPE);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(ContractScreens, FillingRecordsTheContractAndProducesItsDocument)
{
    const QString modelo = Folder() + "/Modelo.docx";
    // "(VALOR MENSALIDADE)" is split over two runs and must still be replaced. The "(...)" in the
    // same paragraph is plain text that must survive.
    const int id = Template("MODELO", {"(VALOR MENSALIDADE)", "(PRAZO)", "(A)", "(B)", "(C)"}, modelo,
                            {{"Contratante: (NOME RAZAO), ", "(CPF/CNPJ)"},
                             {"Natural de (CIDADE NATAL) em (DATA NASCIMENTO)"},
                             {"Valor (VALOR ", "MENSALIDADE) por (PRAZO) (...)"},
                             {"Em (DATA CONTRATO). Fone (TELEFONE)"}});
    const C::TSlots names = Names({"(VALOR MENSALIDADE)", "(PRAZO)", "(A)", "(B)", "(C)"});
    auto f = Filling(id, modelo, names);
    EXPECT_EQ(f->Titulo[1]->Caption(), "(PRAZO)");
    // Five names are given, so index 5 is the first field without one: it shows "(...)" and takes
    // no input, while index 4 can still be edited.
    EXPECT_EQ(f->Titulo[5]->Caption(), "(...)");
    EXPECT_TRUE(f->Campo[5]->ReadOnly());
    EXPECT_FALSE(f->Campo[4]->ReadOnly());
    vcltest::SavePng(f.get(), "montar-contrato");

    // Without a customer: no code, every customer placeholder emptied.
    f->FlatEdit31->SetText("10 de maio de 2026");
    f->Campo[0]->SetText("150,00");
    f->Campo[1]->SetText("12 MESES");
    vcltest::PressKey(f.get(), VK_F6);
    const QString saida = Folder() + "/Modelo-alterado.docx";
    // Just the placeholders go, not the text around them, hence the two blanks in "Natural de  em
    // ". The "(...)" stays although ten unnamed fields bear that caption.
    EXPECT_EQ(DocxText(saida), QStringList({"Contratante: , ", "Natural de  em ", "Valor 150,00 por 12 MESES (...)",
                                            "Em 10 de maio de 2026. Fone "}));
    EXPECT_EQ(opened_, QStringList{saida});
    // No customer is stored as null, shown here as -1, and so is the unfilled third field. The
    // time is the one the fixed clock gives.
    EXPECT_EQ(Value("SELECT COALESCE(COD_CLIENTE, -1) || '|' || CONTRATOITEM_CAMPO01 || '|' || "
                    "COALESCE(CONTRATOITEM_CAMPO03, 'nulo') || '|' || USUARIO_CODIGO || '|' || "
                    "CAST(CONTRATOITEM_DATAHORA AS VARCHAR(30)) FROM CAD_CONTRATOITEM")
                  .toString(),
              QString("-1|150,00|nulo|61|2026-05-10 09:30:00.0000"));

    // A customer through the lookup the first typed letter opens, then another one.
    vcltest::ExpectModal<TcadBuscaClienteF>([](TcadBuscaClienteF& b) {
        // The letter that opened the lookup is passed on as the start of the search, in capitals.
        EXPECT_EQ(b.suiEdit1->Text(), "M");
        // Setting code and name plays the user's choice, which the filling screen takes over when
        // the lookup closes.
        b.CustomerCode = 5;
        b.CustomerName = "MARIA DA SILVA";
    });
    f->CampoCli[0]->SetFocus();
    vcltest::Type(f->CampoCli[0], "m");
    EXPECT_EQ(f->CodCliente, 5);
    EXPECT_EQ(f->CampoCli[0]->Text(), "MARIA DA SILVA");
    EXPECT_EQ(f->CampoCli[6]->Text(), "529.982.247-25");
    EXPECT_EQ(f->CampoCli[11]->Text(), "CAMPINAS/SP");
    EXPECT_EQ(f->CampoCli[12]->Text(), "28/02/1990");
    vcltest::ExpectModal<TcadBuscaClienteF>([](TcadBuscaClienteF& b) {
        b.CustomerCode = 6;
        b.CustomerName = "PADARIA LTDA";
    });
    // A changed text opens the lookup too, not just a key press.
    f->CampoCli[0]->SetText("P");
    // Stored as bare digits, shown with the mask. The two checks after it prove that MARIA's
    // birthplace and birth date did not stay behind.
    EXPECT_EQ(f->CampoCli[6]->Text(), "11.222.333/0001-81");
    EXPECT_EQ(f->CampoCli[11]->Text(), "");
    EXPECT_EQ(f->CampoCli[12]->Text(), "");

    // The second F6 updates the row and produces the document again; no application opens it.
    openerAnswers_ = false;
    vcltest::ExpectDialog("There is no application associated with the given filename extension.");
    vcltest::Press(f->FlatButton3);
    // Still one row: the open screen remembers the contract it recorded.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_CONTRATOITEM").toInt(), 1);
    // The second production is noted in USUARIO_CODIGO2 and CONTRATOITEM_DATAHORA2. Both times are
    // equal because the clock stands still.
    EXPECT_EQ(Value("SELECT COD_CLIENTE || '|' || USUARIO_CODIGO || '|' || USUARIO_CODIGO2 || '|' || "
                    "CAST(CONTRATOITEM_DATAHORA2 AS VARCHAR(30)) FROM CAD_CONTRATOITEM")
                  .toString(),
              QString("6|61|61|2026-05-10 09:30:00.0000"));
    EXPECT_EQ(DocxText(saida).first(), "Contratante: PADARIA LTDA, 11.222.333/0001-81");
    // The recorder notes the path before it answers, so the refused attempt counts as well.
    EXPECT_EQ(opened_.size(), 2);
    EXPECT_TRUE(QFileInfo(saida).isFile());

    // A template that is not a document: refused with its name, nothing recorded.
    QFile::remove(modelo);
    QFile lixo(modelo);
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write("isto não é um zip");
    lixo.close();
    auto g = Filling(id, modelo, names);
    try {
        // Called directly, so that the exception reaches this try; returning without one is
        // counted as a failure.
        g->FlatButton3Click(nullptr);
        ADD_FAILURE() << "produced";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "O arquivo Modelo.docx não é um documento do Word (.docx).");
    }
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_CONTRATOITEM").toInt(), 1);
}

TEST_F(ContractScreens, TheListGoesStraightOnWhenEmptyAndProducesAStoredContractAgain)
{
    const QString modelo = Folder() + "/Lista.docx";
    const int id = Template("LISTA", {"(VALOR)"}, modelo, {{"(NOME RAZAO) (ENDERECO) (VALOR)"}});
    {
        // Nothing produced: the filling screen at once, and the list closes itself.
        TcadContratoListaF lista(nullptr, &db());
        lista.ContratoId = id;
        lista.Modelo = modelo;
        lista.Campos = Names({"(VALOR)"});
        // Announced before the timer fires, because the filling screen opens inside that event.
        vcltest::ExpectModal<TcadImprimeContratoF>([](TcadImprimeContratoF& f) {
            EXPECT_TRUE(f.Novo);
            EXPECT_EQ(f.Titulo[0]->Caption(), "(VALOR)");
        });
        vcltest::ShowForm(&lista);
        EXPECT_TRUE(lista.Timer1->Enabled());
        // Going on is left to a timer started when the list is shown; firing it by hand spares the
        // test the wait.
        vcltest::FireTimer(lista.Timer1);
        EXPECT_FALSE(lista.isVisible());
    }
    // Two stored contracts: one of MARIA, one without customer.
    Exec("INSERT INTO CAD_CONTRATOITEM (CONTRATOITEM_ID, CONTRATO_ID, COD_CLIENTE, CONTRATOITEM_DATA, "
         "CONTRATOITEM_CAMPO01, USUARIO_CODIGO, CONTRATOITEM_DATAHORA) VALUES (1, ?, 5, 'PRIMEIRO', '90,00', 62, "
         "'2026-01-02 08:00')",
         {id});
    Exec("INSERT INTO CAD_CONTRATOITEM (CONTRATOITEM_ID, CONTRATO_ID, CONTRATOITEM_DATA, CONTRATOITEM_CAMPO01, "
         "USUARIO_CODIGO, CONTRATOITEM_DATAHORA) VALUES (2, ?, 'SEGUNDO', '80,00', 62, '2026-03-04 10:00')",
         {id});
    // Changed after the contracts were stored, to tell the two sources apart: the customer's data
    // are read anew from the registration, while the field values and the date text come from the
    // contract.
    Exec("UPDATE CLIENTES SET ENDERECO_RESIDENCIAL = 'AV. NOVA' WHERE COD_CLIENTE = 5");
    TcadContratoListaF lista(nullptr, &db());
    lista.ContratoId = id;
    lista.Modelo = modelo;
    lista.Campos = Names({"(VALOR)"});
    vcltest::ShowForm(&lista);
    ASSERT_EQ(lista.qryLista->RecordCount(), 2);
    EXPECT_EQ(lista.qryLista->FieldByName("CONTRATOITEM_ID")->AsInteger(), 2); // newest first
    vcltest::SavePng(&lista, "lista-contratos");
    // The order matters for the last document check: both contracts write to the same output, so
    // the file ends up with the text of item 2.
    for (int item : {1, 2}) {
        lista.qryLista->Locate("CONTRATOITEM_ID", item);
        vcltest::ExpectModal<TcadImprimeContratoF>([&](TcadImprimeContratoF& f) {
            EXPECT_FALSE(f.Novo);
            EXPECT_EQ(f.ContratoItemId, item);
            EXPECT_EQ(f.FlatEdit31->Text(), item == 1 ? "PRIMEIRO" : "SEGUNDO");
            EXPECT_EQ(f.Campo[0]->Text(), item == 1 ? "90,00" : "80,00");
            // A contract without a customer opens with -1, and its customer entries stay empty.
            EXPECT_EQ(f.CodCliente, item == 1 ? 5 : -1);
            EXPECT_EQ(f.CampoCli[3]->Text(), item == 1 ? "AV. NOVA" : "");
            EXPECT_EQ(f.FlatEdit32->Text(), item == 1 ? "02/01/2026 08:00" : "04/03/2026 10:00");
            // Differs from the stored user 62, so that the first author and the one who produced
            // it again can be told apart below.
            f.UserCode = 61;
            f.FlatButton3Click(nullptr);
        });
        vcltest::PressKey(&lista, VK_F5);
    }
    // The first user and the first date must survive, with 61 entered beside them in
    // USUARIO_CODIGO2. The ordered inner select gives LIST its order.
    EXPECT_EQ(Value("SELECT LIST(CONTRATOITEM_ID || ':' || COALESCE(COD_CLIENTE, -1) || ':' || USUARIO_CODIGO || ':' "
                    "|| USUARIO_CODIGO2 || ':' || CAST(CONTRATOITEM_DATAHORA AS DATE), ' ') FROM (SELECT * FROM "
                    "CAD_CONTRATOITEM ORDER BY CONTRATOITEM_ID)")
                  .toString(),
              "1:5:62:61:2026-01-02 2:-1:62:61:2026-03-04");
    // Without a customer, name and address are empty and the two blanks between the placeholders
    // remain before the value.
    EXPECT_EQ(DocxText(Folder() + "/Lista-alterado.docx"), QStringList({"  80,00"}));
    EXPECT_EQ(lista.DBGrid1->Columns(3)->TitleCaption(), "Usuário Reimp.");
}
