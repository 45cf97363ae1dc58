// The customer screen's other tabs (history notes, complementary data, credit, dependants, bank
// accounts, permits, agreement with its contract instalments, agreed prices) and its side buttons.

#include "catalog/cadBuscaProdutoU.h"
#include "core/DadosU.h"
#include "core/cadContasEmpresaU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "people/CadClientesU.h"
#include "people/PeopleCommon.h"
#include "people/PeopleScreens.h"
#include "people/SaldoLimiteU.h"
#include "people/cadCriacaoU.h"
#include "people/cadEscolheLicencaU.h"
#include "people/filSociosU.h"
#include "people/relFichaCadastroU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Shell.h"

#include <QApplication>
#include <QThread>

namespace R = CadClientesRules;

namespace {

// Builds the secondary tabs of the customer form, connects their events and keeps their data in
// step with the current customer. CreateTabs must run before WireTabs, which uses the controls it
// made. Notes and bank accounts are held in memory: LoadHeldRows reads them for a customer, the
// click handlers change them, and HeldNotes and HeldAccounts hand them over for the customer's
// save. Instalments and agreed prices go to the database at once through the rules functions, and
// their lists are then read again. Editing() decides whether the held data may be added to or
// changed.
const char* const kOccurrences[] = {"ACORDO FINANCIEIRO", "CANCELAMENTO", "COBRANÇA", "DESISTÊNCIA", "FALTA",
                                    "HISTÓRICO",          "INATIVAÇÃO",   "MATERIAL", "NOTAS"};
// Feeds both state lists. CreateTabs copies it as it stands for the workplace address and adds one
// entry for the birth state.
const char* const kStates[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                               "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
const char* const kSizes[] = {"P", "M", "G", "GG", "BAG"};

QString TabDateText(const QVariant& v)
{
    // A date without a value becomes an empty cell. In this Qt format MM is the month and mm the
    // minutes, unlike the rtl::FormatDateTime patterns used further down, where minutes are nn.
    if (!v.isValid() || v.isNull()) return {};
    return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
}

// A date typed in a "DD/MM/YYYY" field; null when empty or not a date.
QVariant TabTypedDate(const QString& text)
{
    rtl::TDateTime d = 0;
    QString digits;
    // An empty masked field still holds its slashes, so the text itself is not empty. Counting
    // digits is what tells an untouched field from a typed one. The null returned keeps the
    // date-time type, so it still passes as a column value.
    for (QChar c : text)
        if (c.isDigit()) digits += c;
    if (digits.isEmpty() || !rtl::TryStrToDate(text.trimmed(), d)) return QVariant(QMetaType(QMetaType::QDateTime));
    return rtl::DateTimeToQDateTime(d);
}

// The instalment dialog "Data": a label, a masked date, OK and Cancel.
bool TabAskDate(QWidget* owner, const QString& prompt, QString& value)
{
    // The dialog lives on the stack and its controls are created with it as parent, so they go
    // when the function returns. That is why none of them is deleted here.
    TForm dialog(owner);
    dialog.setObjectName(QStringLiteral("DataF"));
    dialog.SetCaption(QStringLiteral("Data"));
    dialog.SetClientSize(260, 110);
    dialog.SetPosition(poScreenCenter);
    auto* label = new TLabel(&dialog);
    label->SetCaption(prompt);
    label->SetBounds(10, 10, 240, 20);
    auto* edit = new TMaskEdit(&dialog);
    // The 1 in the mask keeps the slashes in the text, so the value handed back can be converted
    // as a date without putting them in again.
    edit->SetEditMask(QStringLiteral("!99/99/0000;1;_"));
    edit->SetText(value);
    edit->SetBounds(10, 34, 120, 24);
    auto* ok = new TButton(&dialog);
    ok->SetCaption(QStringLiteral("OK"));
    ok->SetModalResult(mrOk);
    ok->SetBounds(60, 70, 90, 30);
    auto* cancel = new TButton(&dialog);
    cancel->SetCaption(QStringLiteral("Cancel"));
    cancel->SetModalResult(mrCancel);
    cancel->SetBounds(160, 70, 90, 30);
    // On Cancel the caller's value is left as it was. On OK the text is returned unchecked, and
    // turning it into a date is the caller's job.
    if (dialog.ShowModal() != mrOk) return false;
    value = edit->Text();
    return true;
}

} // namespace

// ---- Building ------------------------------------------------------------------------------

void TCadClientesF::CreateTabs()
{
    auto sheet = [this](const QString& name, const QString& caption) {
        auto* t = new TTabSheet(PageControl1);
        t->SetName(name);
        t->SetCaption(caption);
        return t;
    };
    // The order of these lines fixes the page numbers: tsHistorico is 1 and tsPrecos is 8, after
    // the main page 0. PageControl1Change and LoadHeldRows test those numbers, so a sheet added in
    // between or moved needs both of them changed too.
    tsHistorico = sheet(QStringLiteral("tsHistorico"), QStringLiteral("Histórico"));
    tsComplementar = sheet(QStringLiteral("tsComplementar"), QStringLiteral("Informações Complementares"));
    tsCredito = sheet(QStringLiteral("tsCredito"), QStringLiteral("Crédito do Cliente"));
    tsDependentes = sheet(QStringLiteral("tsDependentes"), QStringLiteral("Dependetes"));
    tsContas = sheet(QStringLiteral("tsContas"), QStringLiteral("Contas Bancárias"));
    tsLicencas = sheet(QStringLiteral("tsLicencas"), QStringLiteral("Controle venc. licença"));
    tsCombinado = sheet(QStringLiteral("tsCombinado"), QStringLiteral("Combinado"));
    tsPrecos = sheet(QStringLiteral("tsPrecos"), QStringLiteral("Preço combinado"));

    auto label = [](QWidget* p, const QString& caption, int left, int top) {
        return vcl::MakeLabel(p, caption, {left, top, 0, 17});
    };
    // Makes an edit bound to a customer column, with its label 17 pixels above it. The control's
    // name is built from the column, so CLI_CREDITO gives ed_CLI_CREDITO, and using a column twice
    // would give two controls the same name. An empty caption leaves the label out.
    auto edit = [this, &label](QWidget* p, const char* field, const QString& caption, int left, int top, int width) {
        if (!caption.isEmpty()) label(p, caption, left, top);
        auto* e = vcl::MakeBound<TDBEdit>(p, QStringLiteral("ed_") + QString::fromLatin1(field), dsClientes,
                                          QString::fromLatin1(field), {left, top + 17, width, 23});
        e->SetCharCase(ecUpperCase);
        return e;
    };
    // The items are only suggestions for the bound column. The payment lists are created empty and
    // get their items from FillPaymentLists.
    auto combo = [this, &label](QWidget* p, const char* field, const QString& caption, QStringList items, int left,
                                int top, int width) {
        label(p, caption, left, top);
        auto* c = new TDBComboBox(p);
        c->SetName(QStringLiteral("cb_") + QString::fromLatin1(field));
        c->SetDataSource(dsClientes);
        c->SetDataField(QString::fromLatin1(field));
        c->Items().AddStrings(items);
        c->SetBounds(left, top + 17, width, 23);
        return c;
    };
    auto grid = [](QWidget* p, TDataSource* ds, int left, int top, int width, int height) {
        auto* g = new TDBGrid(p);
        g->SetDataSource(ds);
        g->SetReadOnly(true);
        // Whole rows are selected and cell editing is switched off, since changes are made through
        // menus, buttons and forms. The instalment and price grids add multiple selection
        // afterwards.
        g->SetOptions((g->Options() | dgRowSelect) & ~dgEditing);
        g->SetBounds(left, top, width, height);
        return g;
    };
    auto button = [](QWidget* p, const QString& name, const QString& caption, int left, int top, int width) {
        return vcl::Make<TButton>(p, name, caption, {left, top, width, 28});
    };
    auto list = [](std::initializer_list<const char*> items) {
        QStringList out;
        // Read as UTF-8 because some of the items carry accents. The plain ASCII lists in this
        // function can go through fromLatin1.
        for (const char* i : items) out << QString::fromUtf8(i);
        return out;
    };
    QStringList states, birthStates;
    for (const char* s : kStates) {
        states << QString::fromLatin1(s);
        birthStates << QString::fromLatin1(s);
        // The birth-state list has one entry more than the address list, EX, placed right after ES
        // to keep the order: DF, ES, EX, GO.
        if (QLatin1String(s) == QLatin1String("ES")) birthStates << QStringLiteral("EX");
    }
    QStringList sizes;
    for (const char* s : kSizes) sizes << QString::fromLatin1(s);

    // 1 "Histórico"
    QWidget* p = tsHistorico;
    label(p, QStringLiteral("Ocorrência:"), 8, 4);
    cbOcorrencia = new TComboBox(p);
    cbOcorrencia->SetName(QStringLiteral("cbOcorrencia"));
    cbOcorrencia->SetStyle(csDropDownList);
    for (const char* o : kOccurrences) cbOcorrencia->Items().Add(QString::fromUtf8(o));
    cbOcorrencia->SetBounds(8, 21, 200, 23);
    label(p, QStringLiteral("Data:"), 216, 4);
    edHistData = new TMaskEdit(p);
    edHistData->SetName(QStringLiteral("edHistData"));
    edHistData->SetEditMask(QStringLiteral("!99/99/0000;1;_"));
    edHistData->SetBounds(216, 21, 100, 23);
    label(p, QStringLiteral("Próx. Data:"), 324, 4);
    edHistProxData = new TMaskEdit(p);
    edHistProxData->SetName(QStringLiteral("edHistProxData"));
    edHistProxData->SetEditMask(QStringLiteral("!99/99/0000;1;_"));
    edHistProxData->SetBounds(324, 21, 100, 23);
    btnHistIncluir = button(p, QStringLiteral("btnHistIncluir"), QStringLiteral("&Incluir"), 440, 18, 100);
    btnHistSalvar = button(p, QStringLiteral("btnHistSalvar"), QStringLiteral("&Salvar"), 546, 18, 100);
    label(p, QStringLiteral("Descrição"), 8, 48);
    mmHistDescricao = new TMemo(p);
    mmHistDescricao->SetName(QStringLiteral("mmHistDescricao"));
    // Limits what can be typed in the description to 5000 characters.
    mmHistDescricao->SetMaxLength(5000);
    mmHistDescricao->SetBounds(8, 65, 640, 90);
    // A plain string grid and not a data grid, because the notes shown include new ones that are
    // in no table yet. It starts with the title row alone, and ShowNotes sets the number of rows
    // and fills the cells.
    gridHistorico = new TStringGrid(p);
    gridHistorico->SetName(QStringLiteral("gridHistorico"));
    gridHistorico->SetColCount(4);
    gridHistorico->SetFixedCols(0);
    gridHistorico->SetRowCount(1);
    gridHistorico->SetFixedRows(1);
    const QStringList noteTitles{QStringLiteral("Data"), QStringLiteral("Ocorrência"), QStringLiteral("Descrição"),
                                 QStringLiteral("Próxima Data")};
    for (int c = 0; c < 4; ++c) gridHistorico->SetCells(c, 0, noteTitles[c]);
    gridHistorico->SetColWidths(0, 120);
    gridHistorico->SetColWidths(1, 150);
    gridHistorico->SetColWidths(2, 400);
    gridHistorico->SetColWidths(3, 120);
    gridHistorico->SetBounds(8, 162, 820, 370);
    pmHistorico = new TPopupMenu(gridHistorico);
    gridHistorico->SetPopupMenu(pmHistorico);
    pmHistorico->Add(QStringLiteral("Excluir"))->OnClick = [this](TObject* s) { HistoricoExcluirClick(s); };
    auto* copies = new TGroupBox(p);
    copies->SetCaption(QStringLiteral("Cópia de Documentos"));
    copies->SetBounds(836, 4, 140, 230);
    auto copy = [this, copies](const char* field, const QString& caption, int top) {
        auto* c = vcl::Make<TDBCheckBox>(copies, QStringLiteral("chk_") + QString::fromLatin1(field), caption,
                                         {8, top, 128, 21});
        c->SetDataSource(dsClientes);
        c->SetDataField(QString::fromLatin1(field));
        // A ticked copy is stored as X and an unticked one as an empty string, so a reader of
        // these columns has to look for X and not for S or N.
        c->ValueChecked = QStringLiteral("X");
        c->ValueUnchecked = QString();
        return c;
    };
    chkCp3x4 = copy("CLI_CP_3X4", QStringLiteral("Foto 3x4"), 22);
    chkCpRg = copy("CLI_CP_RG", QStringLiteral("R.G."), 48);
    chkCpCpf = copy("CLI_CP_CPF", QStringLiteral("CPF"), 74);
    chkCpEscolar = copy("CLI_CP_ESCOLAR", QStringLiteral("Hist.Escolar"), 100);
    chkCpResidencia = copy("CLI_CP_RESIDENCIA", QStringLiteral("Comp.Residência"), 126);
    chkCpEleitor = copy("CLI_CP_ELEITOR", QStringLiteral("Título Eleitor"), 152);
    chkCpNascimento = copy("CLI_CP_NASCIMENTO", QStringLiteral("Certidão"), 178);
    // Second line of the caption of the box above it, which is too long for the width of the
    // group.
    label(copies, QStringLiteral("Nasc./Casamento"), 26, 200);

    // 2 "Informações Complementares"
    p = tsComplementar;
    edEndCobranca = edit(p, "CLI_END_COBRANCA", QStringLiteral("Endereço de Cobrança"), 8, 4, 400);
    edit(p, "CLI_CEP_COBRANCA", QStringLiteral("CEP"), 416, 4, 100);
    edit(p, "CLI_EMPRESA_TRABALHA", QStringLiteral("Empresa de trabalho"), 8, 48, 300);
    edit(p, "CLI_PROFISSAO", QStringLiteral("Cargo ou Profissão"), 316, 48, 200);
    edit(p, "TELEFONE_EMPRESARIAL", QStringLiteral("Telefone Empresa"), 524, 48, 140);
    edit(p, "CLI_NOME_MAE", QStringLiteral("Nome da Mãe"), 8, 92, 320);
    edit(p, "CLI_NOME_PAI", QStringLiteral("Nome do Pai"), 336, 92, 328);
    cbEstadoCivil = combo(p, "CLI_ESTADOCIVIL", QStringLiteral("Estado Civil"),
                          list({"CASADO(A)", "DIVORCIADO(A)", "SEPARADO(A)", "SOLTEIRO(A)", "VIÚVO(A)"}), 672, 92, 150);
    edit(p, "ENDERECO_EMPRESARIAL", QStringLiteral("Endereço Comercial"), 8, 136, 300);
    edit(p, "BAIRRO_EMPRESARIAL", QStringLiteral("Bairro"), 316, 136, 160);
    edit(p, "CIDADE_EMPRESARIAL", QStringLiteral("Cidade"), 484, 136, 180);
    cbUfEmpresarial = combo(p, "UF_EMPRESARIAL", QStringLiteral("UF"), states, 672, 136, 60);
    edit(p, "CLI_TEMPOTRABALHO", QStringLiteral("Tempo de trabalho"), 8, 180, 140);
    edit(p, "CLI_RENDA_MENSAL", QStringLiteral("Renda Mensal"), 156, 180, 120);
    edit(p, "CLI_CONJUGUE", QStringLiteral("Nome do Cônjugue"), 8, 224, 300);
    edConjugueNasc = edit(p, "CLI_CONJUGUE_NASC", QStringLiteral("Dt.Nascimento"), 316, 224, 100);
    edit(p, "CLI_CONJUGUE_TRABALHO", QStringLiteral("Empresa onde cônjugue trabalha"), 424, 224, 240);
    edit(p, "CLI_CONJUGUE_RENDA", QStringLiteral("Renda Mensal"), 672, 224, 100);
    edit(p, "CLI_CONJUGUE_FONE", QStringLiteral("Telefone"), 780, 224, 120);
    edit(p, "CLI_CIDADENATAL", QStringLiteral("Cidade Natal"), 8, 268, 300);
    cbUfNatal = combo(p, "CLI_UFNATAL", QStringLiteral("UF"), birthStates, 316, 268, 60);
    edit(p, "CLI_TEMPORESIDE", QStringLiteral("Tempo que reside na cidade"), 384, 268, 180);
    for (int i = 1; i <= 5; ++i) {
        // The column names are kept in local byte arrays because edit takes a plain pointer, which
        // has to stay valid during the call. The five rows start at 312 and go down by 44, so the
        // last one stands at 488.
        const QByteArray company = "CLI_REFEMPRESA" + QByteArray::number(i),
                         personal = "CLI_REFPESSOAL" + QByteArray::number(i);
        edit(p, company.constData(), QStringLiteral("Referencia Comercial %1").arg(i), 8, 268 + 44 * i, 440);
        edit(p, personal.constData(), QStringLiteral("Referencia Pessoal %1").arg(i), 456, 268 + 44 * i, 440);
    }

    // 3 "Crédito do Cliente"
    p = tsCredito;
    edCredito = edit(p, "CLI_CREDITO", QStringLiteral("Valor do Crédito"), 8, 4, 140);
    edCreditoPagar = edit(p, "CLI_CREDITO_PAGAR", QStringLiteral("Crédito Pagar"), 156, 4, 140);
    chkCreditoPosterior = new TDBCheckBox(p);
    chkCreditoPosterior->SetName(QStringLiteral("chkCreditoPosterior"));
    chkCreditoPosterior->SetCaption(QStringLiteral("Válido p/ Próxima locação"));
    chkCreditoPosterior->SetDataSource(dsClientes);
    chkCreditoPosterior->SetDataField(QStringLiteral("CLI_CREDITOPOSTERIOR"));
    // The column holds 1 or -1, never 0, when it is written through this box.
    chkCreditoPosterior->ValueChecked = QStringLiteral("1");
    chkCreditoPosterior->ValueUnchecked = QStringLiteral("-1");
    chkCreditoPosterior->SetBounds(8, 52, 220, 21);
    // Shown for a single line of business, matched exactly with its accent and capitals.
    // lineOfBusiness_ must therefore be set before CreateTabs runs.
    chkCreditoPosterior->SetVisible(lineOfBusiness_ == QStringLiteral("CAÇAMBAS"));

    // 4 "Dependetes"
    qryDependentes = new TQuery(db_);
    qryDependentes->SQL.Add(
        QStringLiteral("SELECT CLIENTES.COD_CLIENTE, CLIENTES.NOME_RAZAO, CLIENTES.DT_NASCIMENTO, CLIENTES.CPF_CNPJ,"));
    qryDependentes->SQL.Add(
        QStringLiteral("  CAD_GRUPOCLI.GRUPOCLI_DESCRICAO, CAD_PARENTESCO.PARENTESCO_DESCRICAO FROM CLIENTES"));
    qryDependentes->SQL.Add(
        QStringLiteral("LEFT JOIN CAD_GRUPOCLI ON CAD_GRUPOCLI.GRUPOCLI_CODIGO = CLIENTES.GRUPOCLI_CODIGO"));
    qryDependentes->SQL.Add(
        QStringLiteral("LEFT JOIN CAD_PARENTESCO ON CAD_PARENTESCO.PARENTESCO_CODIGO = CLIENTES.PARENTESCO_CODIGO"));
    // A dependant is a customer whose CLI_CODIGO_CONVENIO holds the code of the customer on the
    // screen. Inactive ones are not listed. RefreshDependants supplies the parameter.
    qryDependentes->SQL.Add(
        QStringLiteral("WHERE CLIENTES.CLI_STATUS = 'ATIVO' AND CLIENTES.CLI_CODIGO_CONVENIO = :pTitular "
                       "ORDER BY CLIENTES.NOME_RAZAO"));
    dsDependentes = new TDataSource(qryDependentes);
    gridDependentes = grid(tsDependentes, dsDependentes, 8, 8, 960, 520);
    gridDependentes->SetName(QStringLiteral("gridDependentes"));
    gridDependentes->AddColumn(QStringLiteral("COD_CLIENTE"), QStringLiteral("Código"), 70);
    gridDependentes->AddColumn(QStringLiteral("NOME_RAZAO"), QStringLiteral("Dependente"), 380);
    gridDependentes->AddColumn(QStringLiteral("GRUPOCLI_DESCRICAO"), QStringLiteral("Grupo"), 200);
    gridDependentes->AddColumn(QStringLiteral("PARENTESCO_DESCRICAO"), QStringLiteral("Grau de Parentesco"), 200);

    // 5 "Contas Bancárias": the rows change in memory and are written with the customer.
    auto* banks = new TQuery(db_);
    banks->SQL.Add(QStringLiteral("SELECT COD_BANCO, BANCO FROM BANCOS ORDER BY BANCO"));
    auto* accounts = new TTable(db_);
    accounts->TableName = QStringLiteral("CAD_BANCOSCLI");
    accounts->IndexFieldNames = QStringLiteral("BANCOSCLI_CODIGO");
    // No customer is current yet, so the filter asks for customer -1 to keep the list empty.
    // LoadHeldRows replaces it with the real code each time a customer is loaded.
    accounts->SetFilter(QStringLiteral("COD_CLIENTE=-1"));
    accounts->SetFiltered(true);
    // With cached updates, inserting, changing or deleting an account touches only the local copy.
    // HeldAccounts reads the outcome from there for the save, and LoadHeldRows throws the copy
    // away with CancelUpdates.
    accounts->SetCachedUpdates(true);
    // Shows the bank's name from the banks query while the row itself stores just COD_BANCO. The
    // banks query has to be open for that, which LoadHeldRows sees to before it opens the
    // accounts.
    accounts->AddLookupField(QStringLiteral("NOME_BANCO"), banks, QStringLiteral("COD_BANCO"),
                             QStringLiteral("COD_BANCO"), QStringLiteral("BANCO"), ftString, 60);
    qryBancosContas_ = banks;
    tbContas = accounts;
    dsContas = new TDataSource(accounts);
    gridContas = grid(tsContas, dsContas, 8, 8, 960, 520);
    gridContas->SetName(QStringLiteral("gridContas"));
    const std::pair<const char*, const char*> accountColumns[] = {{"NOME_BANCO", "Banco"},
                                                                  {"BANCOSCLI_TIPO", "Tipo"},
                                                                  {"BANCOSCLI_AGENCIA", "Agência"},
                                                                  {"BANCOSCLI_DIGITO", "Dígito"},
                                                                  {"BANCOSCLI_CONTA", "Conta"},
                                                                  {"BANCOSCLI_DIGITO2", "Dígito"},
                                                                  {"BANCOSCLI_TITULAR", "Titular"},
                                                                  {"BANCOSCLI_CPF_CNPJ", "CPF/CNPJ"},
                                                                  {"BANCOSCLI_IDENTIFICACAO", "Ident.Déb.Autom."}};
    for (const auto& [field, caption] : accountColumns)
        gridContas->AddColumn(QString::fromLatin1(field), QString::fromUtf8(caption), 100);
    pmContas = new TPopupMenu(gridContas);
    gridContas->SetPopupMenu(pmContas);
    TMenuItem* add = pmContas->Add(QStringLiteral("&Cadastrar Conta"));
    TMenuItem* change = pmContas->Add(QStringLiteral("&Alterar Cadastro"));
    TMenuItem* remove = pmContas->Add(QStringLiteral("&Excluir Conta"));
    add->OnClick = [this](TObject* s) { CadastrarContaClick(s); };
    change->OnClick = [this](TObject* s) { AlterarContaClick(s); };
    remove->OnClick = [this](TObject* s) { ExcluirContaClick(s); };
    // The items are set each time the menu opens, as both the editing state and the number of rows
    // may have changed. Changing and deleting also need a row in the list, and the delete item
    // copies the state worked out for the change item.
    pmContas->OnPopup = [this, add, change, remove](TObject*) {
        add->SetEnabled(Editing());
        change->SetEnabled(Editing() && tbContas->Active() && !tbContas->IsEmpty());
        remove->SetEnabled(change->Enabled());
    };

    // 6 "Controle venc. licença" (read only)
    qryLicencas = new TQuery(db_);
    qryLicencas->SQL.Add(
        QStringLiteral("SELECT CAD_VENC_CLIENTES.VENC_CLIENTES_CODIGO, CAD_VENC_CLIENTES.VENCIMENTO_CODIGO, "
                       "CAD_VENCIMENTO.VENCIMENTO_TITULO"));
    qryLicencas->SQL.Add(
        QStringLiteral("FROM CAD_VENC_CLIENTES LEFT JOIN CAD_VENCIMENTO ON CAD_VENCIMENTO.VENCIMENTO_CODIGO "
                       "= CAD_VENC_CLIENTES.VENCIMENTO_CODIGO"));
    qryLicencas->SQL.Add(
        QStringLiteral("WHERE CAD_VENC_CLIENTES.COD_CLIENTE = :pCliente ORDER BY CAD_VENCIMENTO.VENCIMENTO_TITULO"));
    dsLicencas = new TDataSource(qryLicencas);
    qryLicencaItens = new TQuery(db_);
    qryLicencaItens->SQL.Add(
        QStringLiteral("SELECT VENCIMENTOITEM_CODIGO, VENCIMENTOITEM_CAMPO FROM CAD_VENCIMENTOITEM"));
    // Items belong to a permit and a customer together, so both parameters are needed. The
    // AfterScroll handler set in WireTabs fills them from the selected permit.
    qryLicencaItens->SQL.Add(QStringLiteral(
        "WHERE VENCIMENTO_CODIGO = :pVencimento AND COD_CLIENTE = :pCliente ORDER BY VENCIMENTOITEM_CODIGO"));
    dsLicencaItens = new TDataSource(qryLicencaItens);
    gridLicencas = grid(tsLicencas, dsLicencas, 8, 8, 600, 240);
    gridLicencas->SetName(QStringLiteral("gridLicencas"));
    gridLicencas->AddColumn(QStringLiteral("VENCIMENTO_TITULO"), QStringLiteral("Licença"), 560);
    btnAddLicenca = button(tsLicencas, QStringLiteral("btnAddLicenca"), QStringLiteral("+"), 616, 8, 40);
    gridLicencaItens = grid(tsLicencas, dsLicencaItens, 8, 256, 600, 270);
    gridLicencaItens->SetName(QStringLiteral("gridLicencaItens"));
    gridLicencaItens->AddColumn(QStringLiteral("VENCIMENTOITEM_CAMPO"), QStringLiteral("Item"), 560);

    // 7 "Combinado"
    p = tsCombinado;
    auto* fixed = new TGroupBox(p);
    fixed->SetCaption(QStringLiteral(" Combinado Fixo "));
    fixed->SetBounds(8, 4, 300, 220);
    edVlMensal = edit(fixed, "CLI_VLMENSAL", QStringLiteral("Valor Comb.:"), 8, 20, 120);
    cbTamMensal = combo(fixed, "CLI_TAMMENSALISTA", QStringLiteral("Tamanho:"), sizes, 140, 20, 80);
    cbFormaPgto1 = combo(fixed, "FORMAPGTO_1", QStringLiteral("Forma Pgto:"), {}, 8, 64, 200);
    cbDias1 = combo(fixed, "DIAS_1", QStringLiteral("Dias:"), {}, 216, 64, 70);
    auto* monthly = new TGroupBox(p);
    monthly->SetCaption(QStringLiteral(" Combinado Mensal "));
    monthly->SetBounds(316, 4, 660, 220);
    edVlCombinado = edit(monthly, "CLI_VLCOMBINADO", QStringLiteral("Valor Mensal:"), 8, 20, 120);
    QStringList days;
    // The number picked here becomes the day of the first due date proposed in
    // btnGerarParcelasClick, so the items must stay plain numbers.
    for (int d = 1; d <= 31; ++d) days << QString::number(d);
    cbDiaVenc = combo(monthly, "CLI_DIAVENC", QStringLiteral("Vencimento dia:"), days, 136, 20, 80);
    edMaxTroca = edit(monthly, "CLI_MAXTROCA", QStringLiteral("Max. Troca:"), 224, 20, 80);
    edMesesContrato = edit(monthly, "CLI_MESESCONTRATO", QStringLiteral("Meses Contrato:"), 312, 20, 100);
    edNrContrato = edit(monthly, "CLI_NRCONTRATO", QStringLiteral("Nº Contrato:"), 420, 20, 120);
    cbTamCombinado = combo(monthly, "CLI_TAMCOMBINADO", QStringLiteral("Tamanho:"), sizes, 8, 64, 80);
    cbFormaPgto2 = combo(monthly, "FORMAPGTO_2", QStringLiteral("Forma Pgto:"), {}, 96, 64, 200);
    cbDias2 = combo(monthly, "DIAS_2", QStringLiteral("Dias:"), {}, 304, 64, 70);
    chkCobrarDiaria = new TDBCheckBox(monthly);
    chkCobrarDiaria->SetName(QStringLiteral("chkCobrarDiaria"));
    chkCobrarDiaria->SetCaption(QStringLiteral("Não cobrar diária:"));
    chkCobrarDiaria->SetDataSource(dsClientes);
    chkCobrarDiaria->SetDataField(QStringLiteral("CLI_COBRARDIARIA"));
    // S goes with the ticked box, whose caption says that the daily rate is not charged. Follow
    // the caption and not the column's name when reading this value.
    chkCobrarDiaria->ValueChecked = QStringLiteral("S");
    chkCobrarDiaria->ValueUnchecked = QStringLiteral("N");
    chkCobrarDiaria->SetBounds(384, 84, 160, 21);
    btnGerarParcelas =
        button(p, QStringLiteral("btnGerarParcelas"), QStringLiteral("Gerar Parcelas do contrato"), 8, 232, 220);
    btnRemoverParcelas =
        button(p, QStringLiteral("btnRemoverParcelas"), QStringLiteral("Remover Selecionadas"), 236, 232, 180);
    // Has no text yet: BuildInstalmentList writes it anew at every refresh. It stays closed until
    // the tab is shown.
    qryParcelas = new TQuery(db_);
    dsParcelas = new TDataSource(qryParcelas);
    gridParcelas = grid(p, dsParcelas, 8, 266, 968, 270);
    gridParcelas->SetName(QStringLiteral("gridParcelas"));
    gridParcelas->SetOptions(gridParcelas->Options() | dgMultiSelect);
    gridParcelas->AddColumn(QStringLiteral("PARCELA"), QStringLiteral("Parcela"), 70);
    gridParcelas->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300);
    gridParcelas->AddColumn(QStringLiteral("DT_VENCIMENTO"), QStringLiteral("Dt. Vencimento"), 140);
    gridParcelas->AddColumn(QStringLiteral("VL_PARCELA"), QStringLiteral("Valor"), 120);

    // 8 "Preço combinado"
    p = tsPrecos;
    label(p, QStringLiteral("Produto:"), 8, 4);
    edProdutoPreco = new TEdit(p);
    edProdutoPreco->SetName(QStringLiteral("edProdutoPreco"));
    edProdutoPreco->SetCharCase(ecUpperCase);
    edProdutoPreco->SetShowHint(true);
    edProdutoPreco->SetBounds(8, 21, 420, 23);
    label(p, QStringLiteral("Valor:"), 436, 4);
    edValorPreco = new TFlatEdit(p);
    edValorPreco->SetName(QStringLiteral("edValorPreco"));
    edValorPreco->SetMirav_Tipo(Tmiravtipo::Moeda);
    edValorPreco->SetBounds(436, 21, 120, 23);
    btnAdicionarPreco = button(p, QStringLiteral("btnAdicionarPreco"), QStringLiteral("Adicionar"), 564, 18, 110);
    qryPrecos = new TQuery(db_);
    // PRECOCLIENTE_CODIGO is not a grid column, but PrecosExcluirClick needs it as the key of the
    // rows to delete.
    qryPrecos->SQL.Add(QStringLiteral("SELECT CAD_PRECOCLIENTE.PRECOCLIENTE_CODIGO, PRODUTOS.COD_BARRAS, "
                                      "PRODUTOS.NOME_PRODUTO, CAD_PRECOCLIENTE.PRECOCLIENTE_VALOR"));
    qryPrecos->SQL.Add(QStringLiteral(
        "FROM CAD_PRECOCLIENTE LEFT JOIN PRODUTOS ON PRODUTOS.COD_PRODUTO = CAD_PRECOCLIENTE.COD_PRODUTO"));
    qryPrecos->SQL.Add(QStringLiteral("WHERE CAD_PRECOCLIENTE.COD_CLIENTE = :pCliente ORDER BY PRODUTOS.NOME_PRODUTO"));
    dsPrecos = new TDataSource(qryPrecos);
    gridPrecos = grid(p, dsPrecos, 8, 54, 968, 480);
    gridPrecos->SetName(QStringLiteral("gridPrecos"));
    gridPrecos->SetOptions(gridPrecos->Options() | dgMultiSelect);
    gridPrecos->AddColumn(QStringLiteral("COD_BARRAS"), QStringLiteral("Cod.Barras"), 160);
    gridPrecos->AddColumn(QStringLiteral("NOME_PRODUTO"), QStringLiteral("Produto"), 500);
    gridPrecos->AddColumn(QStringLiteral("PRECOCLIENTE_VALOR"), QStringLiteral("Valor"), 120);
    pmPrecos = new TPopupMenu(gridPrecos);
    gridPrecos->SetPopupMenu(pmPrecos);
    pmPrecos->Add(QStringLiteral("Excluir"))->OnClick = [this](TObject* s) { PrecosExcluirClick(s); };

    // Side buttons, and the cover over the notes field.
    btnImpFicha = button(this, QStringLiteral("btnImpFicha"), QStringLiteral("F9 - Imp. Ficha"), 4, 632, 110);
    btnCriacao = button(this, QStringLiteral("btnCriacao"), QStringLiteral("Criação"), 118, 632, 110);
    btnSocios = button(this, QStringLiteral("btnSocios"), QStringLiteral("Sócios"), 232, 632, 110);
    btnReceber = button(this, QStringLiteral("btnReceber"), QStringLiteral("Receber"), 346, 632, 110);
    btnSaldo = button(this, QStringLiteral("btnSaldo"), QStringLiteral("Saldo Disp."), 460, 632, 110);
    btnCompras = button(this, QStringLiteral("btnCompras"), QStringLiteral("Compras"), 574, 632, 110);
    btnSintegra = button(this, QStringLiteral("btnSintegra"), QStringLiteral("&Sintegra"), 688, 632, 110);
    // The purchase history comes with its own screen.
    btnReceber->SetEnabled(bool(PeopleScreens::ReceivablesConsole()));
    btnCompras->SetEnabled(false);
    // S leaves the case of a typed note alone. Any other value, including an empty one, makes the
    // description box turn each typed character into upper case.
    keepTypedCase_ =
        db_->QueryValue(QStringLiteral("SELECT FIRST 1 EMPRESA_UPPERCASE FROM EMPRESA")).toString().trimmed() ==
        QLatin1String("S");
    sintegraAddress_ =
        db_->QueryValue(QStringLiteral("SELECT FIRST 1 SINTEGRA_ENDERECO FROM CONFIGURACOES")).toString().trimmed();
    // The button opens the address from the settings row, so without one it has nothing to open.
    btnSintegra->SetEnabled(!sintegraAddress_.isEmpty());
    pnlObs = new TPanel(tsDados);
    pnlObs->SetName(QStringLiteral("pnlObs"));
    pnlObs->SetColor(TColor(0x80FFFF));
    // Takes the position and size of the notes field, so mmObs must already have its final bounds
    // when this runs.
    pnlObs->SetBounds(mmObs->Left(), mmObs->Top(), mmObs->Width(), mmObs->Height());
    pnlObs->SetVisible(false);
    btnVisualizarObs = button(pnlObs, QStringLiteral("btnVisualizarObs"), QStringLiteral("Visualizar Observação"),
                              mmObs->Width() / 2 - 90, mmObs->Height() / 2 - 14, 180);
    SetClientSize(1000, 670);

    // The instalment dates are asked through this function object and not by a direct call, so the
    // dialog can be exchanged for another source of the text. A replacement must return false to
    // cancel the generation.
    AskDate = [this](const QString& prompt, QString& value) { return TabAskDate(this, prompt, value); };
}

void TCadClientesF::WireTabs()
{
    PageControl1->OnChange = [this](TObject* s) { PageControl1Change(s); };
    btnHistIncluir->OnClick = [this](TObject* s) { btnHistIncluirClick(s); };
    btnHistSalvar->OnClick = [this](TObject* s) { btnHistSalvarClick(s); };
    mmHistDescricao->OnKeyPress = [this](TObject*, QChar& key) {
        // Changes the key before the memo receives it, so the text is already in its final case
        // when PendingNote reads it.
        if (!keepTypedCase_) key = key.toUpper();
    };
    // Makes a key handler that goes back to the control before the given one on Escape. Setting
    // key to 0 marks it as handled, so that Escape does nothing further.
    const auto back = [](QWidget* from) {
        return [from](TObject*, Word& key, TShiftState) {
            if (key != VK_ESCAPE) return;
            key = 0;
            ::SelectNext(from, false, true);
        };
    };
    cbOcorrencia->OnKeyDown = back(cbOcorrencia);
    mmHistDescricao->OnKeyDown = back(mmHistDescricao);
    gridHistorico->OnKeyDown = [](TObject*, Word& key, TShiftState shift) {
        // Ctrl+Delete is swallowed so the grid cannot act on it. Notes are removed through the
        // popup menu, which keeps notes_ and the rows in step.
        if (key == VK_DELETE && shift.Contains(ssCtrl)) key = 0;
    };
    for (TDBCheckBox* c : {chkCp3x4, chkCpRg, chkCpCpf, chkCpEscolar, chkCpResidencia, chkCpEleitor, chkCpNascimento})
        c->OnClick = [this, c](TObject*) {
            // The call is queued and runs from the event loop, after the box has finished handling
            // its click. With the form as context, Qt drops the call if the form is destroyed
            // first.
            QMetaObject::invokeMethod(
                this, [this, c] { DocumentCopyClick(c); }, Qt::QueuedConnection);
        };
    // Lists bound to a column: Delete empties it, Escape goes back.
    for (TDBComboBox* c : {cbEstadoCivil, cbUfEmpresarial, cbUfNatal, cbFormaPgto1, cbDias1, cbFormaPgto2, cbDias2,
                           cbDiaVenc, cbTamMensal, cbTamCombinado})
        c->OnKeyDown = [this, c](TObject*, Word& key, TShiftState) {
            // The column is emptied only while the row is being edited and the list has a field.
            // Otherwise Delete is left to the control itself.
            if (key == VK_DELETE && Editing() && c->Field()) {
                key = 0;
                c->Field()->Clear();
            } else if (key == VK_ESCAPE) {
                key = 0;
                ::SelectNext(c, false, true);
            } else if (key == VK_RETURN && c == cbFormaPgto2) {
                key = 0;
                // Enter in this list ends the round through the agreement fields and goes back to
                // the name on the main page. In the other lists Enter is not handled here.
                PageControl1->SetActivePageIndex(0);
                edNome->SetFocus();
            }
        };
    edConjugueNasc->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (!Editing()) return;
        // Delete empties the date whatever it holds. Backspace does so only when the column is
        // already null; otherwise it goes on to edit the text as usual. Both then move on to the
        // next control.
        if (key == VK_DELETE || (key == VK_BACK && edConjugueNasc->Field() && edConjugueNasc->Field()->IsNull())) {
            key = 0;
            tbClientes->FieldByName(QStringLiteral("CLI_CONJUGUE_NASC"))->Clear();
            ::SelectNext(edConjugueNasc, true, true);
        }
    };
    edConjugueNasc->OnClick = [this](TObject*) { edConjugueNasc->SelectAll(); };
    for (TDBEdit* e : {edCredito, edCreditoPagar})
        e->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
            if (key != VK_RETURN) return;
            key = 0;
            // Enter only moves the focus to the save button. The user still has to press it, so a
            // credit value is not saved by the same key that ends its typing.
            btnSalvar->SetFocus();
        };
    for (TDBEdit* e : {edMaxTroca, edMesesContrato, edNrContrato})
        e->OnKeyPress = [](TObject*, QChar& key) {
            // Lets through digits and Backspace, which arrives as character 8. Setting key to a
            // null character throws the rest away.
            if (!key.isDigit() && key != QChar(8)) key = QChar();
        };
    btnAddLicenca->OnClick = [this](TObject* s) { btnAddLicencaClick(s); };
    qryLicencas->AfterScroll = [this](TDataSet*) {
        // Closed first, so that an empty permit list leaves the items grid empty too and not with
        // the items of the permit selected before.
        qryLicencaItens->Close();
        if (qryLicencas->IsEmpty()) return;
        qryLicencaItens->ParamByName(QStringLiteral("pVencimento"))
            .SetAsInteger(qryLicencas->FieldByName(QStringLiteral("VENCIMENTO_CODIGO"))->AsInteger());
        qryLicencaItens->ParamByName(QStringLiteral("pCliente")).SetAsInteger(CurrentCode());
        qryLicencaItens->Open();
    };
    btnGerarParcelas->OnClick = [this](TObject* s) { btnGerarParcelasClick(s); };
    btnRemoverParcelas->OnClick = [this](TObject* s) { btnRemoverParcelasClick(s); };
    edProdutoPreco->OnChange = [this](TObject* s) { edProdutoPrecoChange(s); };
    edProdutoPreco->OnClick = [this](TObject*) { edProdutoPreco->SelectAll(); };
    btnAdicionarPreco->OnClick = [this](TObject* s) { btnAdicionarPrecoClick(s); };
    // Delete on the price grid takes the same path as the menu item, including its question, so
    // nothing is removed by the key alone.
    gridPrecos->OnKeyDown = [this](TObject* s, Word& key, TShiftState) {
        if (key != VK_DELETE) return;
        key = 0;
        PrecosExcluirClick(s);
    };
    btnImpFicha->OnClick = [this](TObject* s) { btnImpFichaClick(s); };
    btnCriacao->OnClick = [this](TObject* s) { btnCriacaoClick(s); };
    btnSocios->OnClick = [this](TObject* s) { btnSociosClick(s); };
    btnSaldo->OnClick = [this](TObject* s) { btnSaldoClick(s); };
    btnReceber->OnClick = [this](TObject* s) { btnReceberClick(s); };
    btnSintegra->OnClick = [this](TObject* s) { btnSintegraClick(s); };
    btnVisualizarObs->OnClick = [this](TObject* s) { btnVisualizarObsClick(s); };
}

void TCadClientesF::FillPaymentLists()
{
    // Built by a lambda called on the spot, which keeps its query in its own scope and leaves the
    // list constant. Nulls are left out in the query, so the lists get no empty line from them.
    const QStringList descriptions = [this] {
        QStringList out;
        TQuery q(db_);
        q.SQL.Add(QStringLiteral("SELECT DISTINCT PGTO_DESC FROM CAD_PGTO WHERE PGTO_DESC IS NOT NULL ORDER BY 1"));
        q.Open();
        for (; !q.Eof(); q.Next()) out << q.Fields(0)->AsString();
        return out;
    }();
    QStringList days;
    TQuery q(db_);
    q.SQL.Add(QStringLiteral("SELECT DISTINCT PGTO_DIAS FROM CAD_PGTO WHERE PGTO_DIAS IS NOT NULL ORDER BY 1"));
    q.Open();
    for (; !q.Eof(); q.Next()) days << q.Fields(0)->AsString();
    for (TDBComboBox* c : {cbFormaPgto1, cbFormaPgto2}) {
        // Emptied before filling, so the method can be called again after the payment table
        // changes without doubling the items. Both form-of-payment lists get the same
        // descriptions, and both day lists the same days.
        c->Items().Clear();
        c->Items().AddStrings(descriptions);
    }
    for (TDBComboBox* c : {cbDias1, cbDias2}) {
        c->Items().Clear();
        c->Items().AddStrings(days);
    }
}

// ---- States --------------------------------------------------------------------------------

void TCadClientesF::ApplyTabStates()
{
    const bool editing = Editing();
    // Switches every control on these sheets by the editing state, including those inside group
    // boxes, as findChildren goes down all levels. Labels are skipped, and so are the notes grid
    // and its inner widgets, so old notes can still be read and scrolled. The other sheets are not
    // touched here; their handlers do their own checks.
    for (TTabSheet* t : {tsHistorico, tsComplementar, tsCredito, tsCombinado})
        for (QWidget* w : t->findChildren<QWidget*>()) {
            if (qobject_cast<QLabel*>(w) || w == gridHistorico || gridHistorico->isAncestorOf(w)) continue;
            if (auto* c = dynamic_cast<TControl*>(w)) c->SetEnabled(editing);
        }
    // The instalment list and its buttons act at once, on a stored customer.
    btnGerarParcelas->SetEnabled(true);
    btnRemoverParcelas->SetEnabled(true);
    gridParcelas->SetEnabled(true);
    btnHistIncluir->SetCaption(notePending_ ? QStringLiteral("&Cancelar") : QStringLiteral("&Incluir"));
}

void TCadClientesF::ApplyNotesCover()
{
    const bool notes =
        tbClientes->Active() && !tbClientes->FieldByName(QStringLiteral("OBSERVACAO"))->AsString().trimmed().isEmpty();
    // The cover appears only when there is text to hide and the row is already stored; for a new
    // customer the field has to stay open for typing. The button on the cover hides it until this
    // method runs again.
    pnlObs->SetVisible(notes && tbClientes->State() != dsInsert);
    // The cover shares its place with the notes field, so it must be brought to the front to be
    // seen.
    if (pnlObs->Visible()) pnlObs->raise();
}

// A customer became current: its stored notes and accounts, nothing pending.
void TCadClientesF::LoadHeldRows()
{
    // Drops what was held for the previous customer, the pending note included. Call this only
    // when those changes have been saved or given up.
    notes_.clear();
    notePending_ = false;
    const int code = CurrentCode();
    // A row being inserted may already show a code, but it has no stored notes to read under it.
    if (code > 0 && tbClientes->State() != dsInsert) {
        TQuery q(db_);
        q.SQL.Add(QStringLiteral("SELECT HISTORICO_CODIGO, HISTORICO_TIPO, HISTORICO_DESCRIAO, "
                                 "HISTORICO_DATA, HISTORICO_PROXDATA FROM CAD_HISTORICO"));
        // Newest first. That matches btnHistSalvarClick, which puts a new note at the front, and
        // the code settles the order of notes with the same date.
        q.SQL.Add(QStringLiteral("WHERE COD_CLIENTE = :pCliente ORDER BY HISTORICO_DATA DESC, HISTORICO_CODIGO DESC"));
        q.ParamByName(QStringLiteral("pCliente")).SetAsInteger(code);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            R::THeldNote n;
            n.Code = q.FieldByName(QStringLiteral("HISTORICO_CODIGO"))->AsInteger();
            n.Kind = q.FieldByName(QStringLiteral("HISTORICO_TIPO"))->AsString();
            n.Text = q.FieldByName(QStringLiteral("HISTORICO_DESCRIAO"))->AsString();
            n.Date = q.FieldByName(QStringLiteral("HISTORICO_DATA"))->Value();
            n.NextDate = q.FieldByName(QStringLiteral("HISTORICO_PROXDATA"))->Value();
            notes_ << n;
        }
    }
    accountsAdded_.clear();
    accountsChanged_.clear();
    accountsDeleted_.clear();
    // Unsaved account changes of the previous customer are discarded before the filter moves on;
    // otherwise they would remain in the cache and could show up or be written later.
    if (tbContas->Active()) tbContas->CancelUpdates();
    // Without a code the list works under customer -1. CadastrarContaClick gives new rows this
    // same number, so they pass the filter and stay visible until the save writes the real code.
    accountsCustomer_ = code > 0 ? code : -1;
    tbContas->SetFilter(QStringLiteral("COD_CLIENTE=") + QString::number(accountsCustomer_));
    if (!qryBancosContas_->Active()) qryBancosContas_->Open();
    if (!tbContas->Active()) tbContas->Open();
    else tbContas->Refresh();
    ShowNotes();
    ApplyNotesCover();
    RefreshDependants();
    const int page = PageControl1->ActivePageIndex();
    // Only the page in view is read again here. The others are refreshed by PageControl1Change
    // when the user opens them, which spares their queries while stepping through customers.
    if (page == 6) RefreshPermits();
    if (page == 7) RefreshInstalments();
    if (page == 8) RefreshPrices();
}

// ---- Tab change ----------------------------------------------------------------------------

void TCadClientesF::PageControl1Change(TObject*)
{
    const int page = PageControl1->ActivePageIndex();
    // The instalment and price queries are kept open only while their page is shown. Coming back
    // to a page reads its list afresh.
    if (page != 7) qryParcelas->Close();
    if (page != 8) qryPrecos->Close();
    switch (page) {
    case 0:
        if (edFantasia->Enabled()) edFantasia->SetFocus();
        break;
    case 1:
        // Opening the notes page while editing begins a note at once, unless one is already
        // pending, so that text typed before is not cleared. A note left without an occurrence is
        // dropped by the save.
        if (Editing()) {
            if (!notePending_) StartNote();
            cbOcorrencia->SetFocus();
        }
        break;
    case 2:
        if (edEndCobranca->Enabled()) edEndCobranca->SetFocus();
        break;
    case 3:
        // SetFocus is guarded by Enabled on these pages because ApplyTabStates disables the fields
        // when the row is not being edited.
        if (edCredito->Enabled()) edCredito->SetFocus();
        break;
    case 4: RefreshDependants(); break;
    case 6: RefreshPermits(); break;
    case 7: RefreshInstalments(); break;
    case 8:
        RefreshPrices();
        edProdutoPreco->SetFocus();
        break;
    // Page 5, the bank accounts, has no case: LoadHeldRows has already opened its list, and a
    // refresh here is not needed to show changes held in memory.
    default: break;
    }
}

// ---- History notes -------------------------------------------------------------------------

void TCadClientesF::StartNote()
{
    notePending_ = true;
    // Keeps the full moment, while the field next to it shows just the day. PendingNote uses this
    // value to put the time back when the day is left as proposed.
    noteDate_ = rtl::Now();
    cbOcorrencia->SetItemIndex(-1);
    edHistData->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), noteDate_));
    edHistProxData->SetText(QString());
    mmHistDescricao->SetText(QString());
    ShowNotes();
}

void TCadClientesF::ShowNotes()
{
    // Notes deleted on the screen stay in notes_ for the save but are left out here. The pointers
    // lead into notes_, so the list must not change before the loop below has ended.
    QList<const R::THeldNote*> shown;
    for (const R::THeldNote& n : notes_)
        if (!n.Deleted) shown << &n;
    const int offset = notePending_ ? 1 : 0;
    // Row 0 holds the titles, row 1 the pending note when there is one, and the rest follow in the
    // order of notes_. Three notes with one deleted and a pending note give 1 + 1 + 2 = 4 rows.
    // HistoricoExcluirClick counts back by the same layout, so change both together.
    gridHistorico->SetRowCount(1 + offset + int(shown.size()));
    if (notePending_) {
        gridHistorico->SetCells(0, 1, rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), noteDate_));
        gridHistorico->SetCells(1, 1, cbOcorrencia->Text());
        gridHistorico->SetCells(2, 1, mmHistDescricao->Text());
        // An untouched masked field gives slashes and blanks, which trim down to the text compared
        // here; the cell is then left empty.
        gridHistorico->SetCells(
            3, 1, edHistProxData->Text().trimmed() == QLatin1String("/  /") ? QString() : edHistProxData->Text());
    }
    for (int i = 0; i < shown.size(); ++i) {
        const R::THeldNote& n = *shown[i];
        const int row = 1 + offset + i;
        gridHistorico->SetCells(0, row, TabDateText(n.Date));
        gridHistorico->SetCells(1, row, n.Kind);
        gridHistorico->SetCells(2, row, n.Text);
        gridHistorico->SetCells(3, row, TabDateText(n.NextDate));
    }
    if (btnHistIncluir)
        btnHistIncluir->SetCaption(notePending_ ? QStringLiteral("&Cancelar") : QStringLiteral("&Incluir"));
}

void TCadClientesF::btnHistIncluirClick(TObject*)
{
    if (!Editing()) return;
    // The same button starts and cancels a note, and ShowNotes swaps its caption. Cancelling takes
    // away the pending row but leaves the typed fields as they are until StartNote clears them.
    if (notePending_) {
        notePending_ = false;
        ShowNotes();
    } else {
        StartNote();
    }
    cbOcorrencia->SetFocus();
}

void TCadClientesF::btnHistSalvarClick(TObject*)
{
    if (!Editing()) return;
    // StartNote empties the fields, so with no note pending this click begins one and then stops
    // at the missing occurrence below.
    if (!notePending_) StartNote();
    if (cbOcorrencia->Text().trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("Favor informar a ocorrência!"));
        cbOcorrencia->SetFocus();
        return;
    }
    // The note goes into memory only and is written with the customer's save. PendingNote reads
    // the fields, so it must run before StartNote clears them for the next note.
    notes_.prepend(PendingNote());
    StartNote();
    cbOcorrencia->SetFocus();
}

void TCadClientesF::HistoricoExcluirClick(TObject*)
{
    const int row = gridHistorico->Row();
    // Row 0 is the title row, and an out-of-range row means nothing is selected.
    if (row < 1 || row >= gridHistorico->RowCount()) return;
    // The pending note is not in notes_, so removing it is the same as cancelling it.
    if (notePending_ && row == 1) {
        notePending_ = false;
        ShowNotes();
        return;
    }
    // Turns the grid row into a position among the notes not deleted. With notes A (deleted), B
    // and C and a pending note, row 3 gives 3 - 1 - 1 = 1. A is passed without counting, B lowers
    // the index to 0, and C is the one removed.
    int index = row - 1 - (notePending_ ? 1 : 0);
    for (int i = 0; i < notes_.size(); ++i) {
        // The order of the two tests matters: for a deleted note the second is not evaluated, so
        // the index is not lowered for a row the grid does not show.
        if (notes_[i].Deleted || index-- > 0) continue;
        // A stored note must stay in the list with its mark so the save can delete it from the
        // table. One that was never written is simply taken out.
        if (notes_[i].Code > 0) notes_[i].Deleted = true;
        else notes_.removeAt(i);
        break;
    }
    ShowNotes();
}

R::THeldNote TCadClientesF::PendingNote() const
{
    R::THeldNote n;
    n.Kind = cbOcorrencia->Text();
    n.Text = mmHistDescricao->Text();
    // The moment the note started, unless another day was typed.
    const QVariant typed = TabTypedDate(edHistData->Text());
    // A field that is empty or holds no valid date also counts as the same day. A note begun on
    // the 10th at 14:35 keeps 14:35 while the field shows the 10th; typing the 8th gives the 8th
    // at midnight.
    const bool sameDay = typed.isNull() || typed.toDateTime().date() == rtl::DateTimeToQDateTime(noteDate_).date();
    n.Date = sameDay ? QVariant(rtl::DateTimeToQDateTime(noteDate_)) : typed;
    n.NextDate = TabTypedDate(edHistProxData->Text());
    return n;
}

QList<R::THeldNote> TCadClientesF::HeldNotes() const
{
    // Works on a copy, so a refused save leaves the pending note in its fields and the user can go
    // on with it.
    QList<R::THeldNote> out = notes_;
    // The pending note goes with the save when it has its occurrence; the save drops it otherwise.
    if (notePending_) { out.prepend(PendingNote()); }
    return out;
}

void TCadClientesF::DocumentCopyClick(TObject* Sender)
{
    // This runs after the click through the queue, so the editing state is tested as it is at that
    // later moment.
    if (Editing()) RoleClick(Sender);
}

// ---- Bank accounts -------------------------------------------------------------------------

namespace {

// Binds the bank-account form to the customer's account columns and shows it.
bool TabShowAccountForm(TCadClientesF* owner, TDataSource* accounts)
{
    // Reuses the company-account form for a customer's account by giving its controls the column
    // names of CAD_BANCOSCLI. The caller must have put the table in insert or edit state first, as
    // the form works on the current row.
    TcadContasEmpresaF form(owner, owner->Database());
    form.DBEditAnchor->SetDataSource(accounts);
    form.DBEditAnchor->SetDataField(QStringLiteral("BANCOSCLI_CODIGO"));
    form.DBComboBoxTipo->SetDataField(QStringLiteral("BANCOSCLI_TIPO"));
    form.DBEditAgencia->SetDataField(QStringLiteral("BANCOSCLI_AGENCIA"));
    form.DBEditDigito->SetDataField(QStringLiteral("BANCOSCLI_DIGITO"));
    form.DBEditConta->SetDataField(QStringLiteral("BANCOSCLI_CONTA"));
    form.DBEditDigito2->SetDataField(QStringLiteral("BANCOSCLI_DIGITO2"));
    form.DBEditTitular->SetDataField(QStringLiteral("BANCOSCLI_TITULAR"));
    form.DBEditCpfCnpj->SetDataField(QStringLiteral("BANCOSCLI_CPF_CNPJ"));
    for (TDBEdit* e : {form.DBEditCep, form.DBEditEndereco, form.DBEditNumero, form.DBEditBairro}) {
        // These address fields get no column here. An empty name unbinds them, and since they
        // remain visible they are also disabled.
        e->SetDataField(QString());
        e->SetEnabled(false);
    }
    for (TDBEdit* e :
         {form.DBEditModalidade, form.DBEditCarteira, form.DBEditCedente, form.DBEditNossoNumero, form.DBEditConvenio,
          form.DBEditConvenioDebito, form.DBEditTransmissao, form.DBEditLocalPagamento, form.DBEditDiasVenc,
          form.DBEditDiasProtesto, form.DBEditMulta, form.DBEditSequencia, form.DBEditSequenciaDeb})
        e->SetDataField(QString());
    form.DBComboBoxBoletoBanco->SetDataField(QString());
    form.DBComboBoxEspecie->SetDataField(QString());
    form.DBMemoObs->SetDataField(QString());
    // The boleto settings unbound above do not apply to a customer's account, so their group is
    // hidden as a whole.
    form.GroupBoxBoleto->SetVisible(false);
    auto* label = new TLabel(&form);
    label->SetCaption(QStringLiteral("Identificação p/ Débito"));
    label->SetBounds(10, 300, 200, 18);
    // The direct-debit identification has no control among those bound above, so one is added for
    // this use. It belongs to the form and goes with it.
    auto* identification = new TDBEdit(&form);
    identification->SetName(QStringLiteral("DBEditIdentificacao"));
    identification->SetDataSource(accounts);
    identification->SetDataField(QStringLiteral("BANCOSCLI_IDENTIFICACAO"));
    identification->SetBounds(10, 318, 240, 24);
    // True only for OK. What happens to a row still open after Cancel is left to the caller.
    return form.ShowModal() == mrOk;
}

} // namespace

void TCadClientesF::CadastrarContaClick(TObject*)
{
    if (!Editing()) return;
    // Counted before the insert, so that the new row does not count itself. With 4 as the highest
    // stored code and two rows listed the new code is 7, and the next one, with three listed, is
    // 8.
    const int listed = tbContas->RecordCount();
    // The highest stored code of this customer plus the rows listed plus one.
    const int code = R::NextAccountCode(*db_, codeAtStart_ > 0 ? codeAtStart_ : -1, listed);
    tbContas->Insert();
    tbContas->FieldByName(QStringLiteral("BANCOSCLI_CODIGO"))->SetAsInteger(code);
    // The list's own customer, so that the row stays listed (a typed code may differ); the save
    // writes the final code.
    tbContas->FieldByName(QStringLiteral("COD_CLIENTE"))->SetAsInteger(accountsCustomer_);
    tbContas->FieldByName(QStringLiteral("COD_PAIS"))->SetAsInteger(1058);
    // A new account starts in the company's own state and municipality.
    if (!companyStateName_.isEmpty())
        tbContas->FieldByName(QStringLiteral("COD_ESTADO"))->SetAsString(companyStateName_);
    if (!companyIbge_.isEmpty()) tbContas->FieldByName(QStringLiteral("COD_IBGE"))->SetAsString(companyIbge_);
    // The code is noted only after OK, and HeldAccounts later finds the row by it. Otherwise the
    // row is cancelled if the insert is still open.
    if (TabShowAccountForm(this, dsContas)) accountsAdded_ << code;
    else if (tbContas->State() == dsInsert) tbContas->Cancel();
}

void TCadClientesF::AlterarContaClick(TObject*)
{
    if (!Editing() || tbContas->IsEmpty()) return;
    // Read before the form opens, since this is the key under which the change is noted and later
    // looked up.
    const int code = tbContas->FieldByName(QStringLiteral("BANCOSCLI_CODIGO"))->AsInteger();
    tbContas->Edit();
    // An account added since the last load stays in the added list alone, because the save has to
    // insert it and not update it. One already noted as changed is not noted twice, so the save
    // gets one entry for each account.
    if (TabShowAccountForm(this, dsContas) && !accountsAdded_.contains(code) && !accountsChanged_.contains(code))
        accountsChanged_ << code;
    else if (tbContas->State() == dsEdit) tbContas->Cancel();
}

void TCadClientesF::ExcluirContaClick(TObject*)
{
    if (!Editing() || tbContas->IsEmpty()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    // The code has to be read before Delete, after which another row is current.
    const int code = tbContas->FieldByName(QStringLiteral("BANCOSCLI_CODIGO"))->AsInteger();
    tbContas->Delete();
    // An account that was only added on the screen disappears without a trace, as there is nothing
    // stored to delete. A stored one goes to the deleted list and leaves the changed list, so the
    // save does not try to update a row it deletes.
    if (accountsAdded_.removeAll(code) == 0) {
        accountsChanged_.removeAll(code);
        accountsDeleted_ << code;
    }
}

QList<R::THeldAccount> TCadClientesF::HeldAccounts()
{
    QList<R::THeldAccount> out;
    // Deletions come first in the result, then additions, then changes. A deleted account carries
    // its code alone, since its row is no longer in the table on the screen.
    for (int code : accountsDeleted_) {
        R::THeldAccount a;
        a.Change = R::THeldAccount::Deleted;
        a.Code = code;
        out << a;
    }
    auto read = [this, &out](int code, R::THeldAccount::TChange change) {
        R::THeldAccount a;
        a.Change = change;
        a.Code = code;
        // Moves the table's cursor, so after this method the current account may be a different
        // one. A code whose row cannot be found is left out of the result.
        if (!tbContas->Locate(QStringLiteral("BANCOSCLI_CODIGO"), code, {})) return;
        auto text = [this](const char* c) { return tbContas->FieldByName(QLatin1String(c))->AsString(); };
        a.Bank = tbContas->FieldByName(QStringLiteral("COD_BANCO"))->AsInteger();
        a.Kind = text("BANCOSCLI_TIPO");
        a.Branch = text("BANCOSCLI_AGENCIA");
        a.BranchDigit = text("BANCOSCLI_DIGITO");
        a.Account = text("BANCOSCLI_CONTA");
        a.AccountDigit = text("BANCOSCLI_DIGITO2");
        a.Holder = text("BANCOSCLI_TITULAR");
        a.TaxId = text("BANCOSCLI_CPF_CNPJ");
        // Taken as variants and not as text, so an empty country, state or municipality stays null
        // when it is passed on.
        a.Country = tbContas->FieldByName(QStringLiteral("COD_PAIS"))->Value();
        a.State = tbContas->FieldByName(QStringLiteral("COD_ESTADO"))->Value();
        a.Municipality = tbContas->FieldByName(QStringLiteral("COD_IBGE"))->Value();
        a.Identification = text("BANCOSCLI_IDENTIFICACAO");
        out << a;
    };
    for (int code : accountsAdded_) read(code, R::THeldAccount::Added);
    for (int code : accountsChanged_) read(code, R::THeldAccount::Changed);
    return out;
}

// ---- Dependants, permits -------------------------------------------------------------------

void TCadClientesF::RefreshDependants()
{
    qryDependentes->Close();
    // Without a code the query asks for holder -1 and the list comes out empty.
    qryDependentes->ParamByName(QStringLiteral("pTitular")).SetAsInteger(CurrentCode() > 0 ? CurrentCode() : -1);
    qryDependentes->Open();
}

void TCadClientesF::RefreshPermits()
{
    qryLicencas->Close();
    qryLicencas->ParamByName(QStringLiteral("pCliente")).SetAsInteger(CurrentCode() > 0 ? CurrentCode() : -1);
    qryLicencas->Open();
    // Called by hand so that the items follow the reopened list even when it is empty, in which
    // case the handler just closes them. WireTabs must have set the handler before this runs.
    qryLicencas->AfterScroll(qryLicencas);
}

void TCadClientesF::btnAddLicencaClick(TObject*)
{
    TcadEscolheLicencaF picker(this, db_);
    picker.OpenFor(CurrentCode());
    // The picked title is not attached here.
    picker.ShowModal();
}

// ---- Contract instalments ------------------------------------------------------------------

void TCadClientesF::RefreshInstalments()
{
    // The builder closes the query and rewrites its text and parameter, so the query can be passed
    // in whatever state it is.
    R::BuildInstalmentList(*qryParcelas, CurrentCode() > 0 ? CurrentCode() : -1);
    qryParcelas->Open();
    // The fields exist once the query is open, so the money format has to be set again after every
    // Open.
    if (TField* f = qryParcelas->FindField(QStringLiteral("VL_PARCELA")))
        f->DisplayFormat = QStringLiteral("###,###,##0.00");
}

void TCadClientesF::btnGerarParcelasClick(TObject*)
{
    // Checked before any date is asked. The months and the fee come from the row as it stands on
    // the screen, which may hold changes not saved yet.
    const QString refusal = R::ContractRefusal(
        tbClientes->State() == dsInsert, tbClientes->FieldByName(QStringLiteral("CLI_MESESCONTRATO"))->AsInteger(),
        tbClientes->FieldByName(QStringLiteral("CLI_VLCOMBINADO"))->AsFloat());
    if (!refusal.isEmpty()) {
        ShowMessage(refusal);
        return;
    }
    const QDate today = QDate::currentDate();
    QString contract = today.toString(QStringLiteral("dd/MM/yyyy"));
    if (!AskDate(QStringLiteral("Data do contrato: "), contract)) return;
    // An empty or non-numeric due day becomes 0 and is proposed as 00, which the user has to type
    // over before the conversion below accepts the date. A due day of 5 in March gives 05/03 and
    // the current year.
    const int day = cbDiaVenc->Text().trimmed().toInt();
    QString first = QStringLiteral("%1/%2/%3")
                        .arg(day, 2, 10, QLatin1Char('0'))
                        .arg(today.month(), 2, 10, QLatin1Char('0'))
                        .arg(today.year());
    if (!AskDate(QStringLiteral("Data 1º Vencimento: "), first)) return;
    // An empty or invalid date raises the conversion error before any row is written.
    R::TContractInstalments in;
    // Both dates are converted before the rules function is called, so an error here stops the
    // handler while the receivables are still untouched.
    in.ContractDate = rtl::StrToDate(contract.trimmed());
    in.FirstDue = rtl::StrToDate(first.trimmed());
    in.Customer = CurrentCode();
    in.Months = tbClientes->FieldByName(QStringLiteral("CLI_MESESCONTRATO"))->AsInteger();
    in.Monthly = tbClientes->FieldByName(QStringLiteral("CLI_VLCOMBINADO"))->AsFloat();
    in.Department = tbClientes->FieldByName(QStringLiteral("COD_DEPARTAMENTO"))->Value();
    // Without the shared data module the user code stays 0 and the station null. The station is
    // also left null when the register query is closed, empty or has a blank code, and the
    // receivable is then written without one.
    if (dadosF) {
        in.UserCode = dadosF->UserCode;
        if (dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty()) {
            const TField* station = dadosF->qryECF->FindField(QStringLiteral("ECF_CODIGO"));
            if (station && !station->AsString().trimmed().isEmpty()) in.Station = station->AsInteger();
        }
    }
    in.BeforeRow = BeforeInstalmentRow;
    // Written at once in a transaction of its own and not held for the customer's save, so
    // cancelling the edit afterwards does not take the instalments back.
    R::GenerateContractInstalments(*db_, in);
    RefreshInstalments();
}

void TCadClientesF::btnRemoverParcelasClick(TObject*)
{
    if (!qryParcelas->Active() || qryParcelas->IsEmpty()) return;
    if (MessageDlg(QStringLiteral("Você tem certeza de que deseja remover selecionados?"), mtConfirmation,
                   {mbYes, mbNo}) != mrYes)
        return;
    QList<int> codes;
    const TField* key = qryParcelas->FieldByName(QStringLiteral("REC_CODIGO"));
    // Reads the keys of the marked rows by record number, so the grid's current row stays where it
    // is. All keys are collected before anything is changed.
    for (int rec : gridParcelas->SelectedRows()) codes << qryParcelas->RecordValue(rec, key).toInt();
    // With nothing marked, the current row is taken. The query is not empty at this point, so
    // there is one.
    if (codes.isEmpty()) codes << key->AsInteger();
    const R::TExcludeResult r = R::ExcludeInstalments(*db_, codes, UserCode);
    // The message does not mean that nothing happened: open instalments in the same selection have
    // been excluded, and just the received ones were left.
    if (r.Received > 0) ShowMessage(QStringLiteral("Parcelas recebidas não podem ser removidas!"));
    RefreshInstalments();
}

// ---- Agreed prices -------------------------------------------------------------------------

void TCadClientesF::RefreshPrices()
{
    qryPrecos->Close();
    qryPrecos->ParamByName(QStringLiteral("pCliente"))
        .SetAsInteger(CurrentCode() > 0 && tbClientes->State() != dsInsert ? CurrentCode() : -1);
    qryPrecos->Open();
    if (TField* f = qryPrecos->FindField(QStringLiteral("PRECOCLIENTE_VALOR")))
        f->DisplayFormat = QStringLiteral("###,###,##0.00");
}

void TCadClientesF::edProdutoPrecoChange(TObject*)
{
    edProdutoPreco->SetHint(edProdutoPreco->Text());
    // The SetText calls below fire this same event again; searchBusy_ stops them from opening a
    // second lookup. The focus test does the same for text set from elsewhere, and an emptied
    // field opens nothing.
    if (searchBusy_ || !edProdutoPreco->Focused() || edProdutoPreco->Text().isEmpty()) return;
    searchBusy_ = true;
    TcadBuscaProdutoF lookup(this, db_);
    // All four product-type boxes are cleared before the search text is set, so the search starts
    // without a type chosen.
    for (TCheckBox* c : {lookup.chkMateriaPrima, lookup.chkEmProcesso, lookup.chkAcabado, lookup.chkUsoConsumo})
        c->SetChecked(false);
    lookup.SetSearchText(edProdutoPreco->Text());
    lookup.ShowModal();
    // Product code 0 is a valid choice; a negative one means that nothing was picked. In that case
    // the typed text is cleared too, so the field never shows a name without a chosen product
    // behind it.
    if (lookup.ProductCode >= 0) {
        ChosenProduct = lookup.ProductCode;
        edProdutoPreco->SetText(lookup.ProductName);
        edValorPreco->SetMirav_Value(lookup.SalePrice.ToDouble());
    } else {
        ChosenProduct = -1;
        edProdutoPreco->SetText(QString());
        edValorPreco->SetMirav_Value(0);
    }
    edProdutoPreco->SetHint(edProdutoPreco->Text());
    searchBusy_ = false;
    edValorPreco->SetFocus();
}

void TCadClientesF::btnAdicionarPrecoClick(TObject*)
{
    const double price = edValorPreco->Mirav_Value();
    // If the price, the customer or the product is missing, nothing is stored and no message
    // appears; the cursor just goes back to the product field.
    if (price > 0 && CurrentCode() > 0 && ChosenProduct >= 0) {
        // A price needs a stored customer, so a new one is saved first without its warnings. The
        // flag is lowered right after, so that the next save by the user behaves normally.
        if (tbClientes->State() == dsInsert) {
            saveFailed_ = false;
            silentSave_ = true;
            btnSalvarClick(nullptr);
            silentSave_ = false;
            // A good save leaves the row in edit state. In any other case the user is taken to the
            // main page, and the price stays in its fields to be added later.
            if (saveFailed_ || tbClientes->State() != dsEdit) {
                PageControl1->SetActivePageIndex(0);
                return;
            }
        }
        // The code is read again here, after a possible save, and not kept from the test above.
        R::StoreAgreedPrice(*db_, CurrentCode(), ChosenProduct, price);
        RefreshPrices();
        // Blocks the change event while the field is cleared, as in edProdutoPrecoChange. The
        // chosen product is reset as well, so a second click cannot store the old product again.
        searchBusy_ = true;
        edProdutoPreco->SetText(QString());
        searchBusy_ = false;
        ChosenProduct = -1;
        edValorPreco->SetMirav_Value(0);
    }
    edProdutoPreco->SetFocus();
}

void TCadClientesF::PrecosExcluirClick(TObject*)
{
    if (!qryPrecos->Active() || qryPrecos->IsEmpty()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir registros selecionados?"), mtConfirmation,
                   {mbYes, mbNo}) != mrYes)
        return;
    QList<int> codes;
    const TField* key = qryPrecos->FieldByName(QStringLiteral("PRECOCLIENTE_CODIGO"));
    for (int rec : gridPrecos->SelectedRows()) codes << qryPrecos->RecordValue(rec, key).toInt();
    // As with the instalments, the current row stands in when none is marked.
    if (codes.isEmpty()) codes << key->AsInteger();
    // The rows are deleted right away by their own key and not held for the customer's save.
    for (int code : codes)
        db_->ExecSQL(QStringLiteral("DELETE FROM CAD_PRECOCLIENTE WHERE PRECOCLIENTE_CODIGO = ?"), {code});
    RefreshPrices();
}

// ---- Side buttons --------------------------------------------------------------------------

QHash<QString, QString> TCadClientesF::SheetValues() const
{
    QHash<QString, QString> v;
    // With no open customer table the result is empty, so a reader must not count on a key being
    // there.
    if (!tbClientes->Active()) return v;
    for (const char* c : {"NOME_RAZAO",
                          "FANTASIA",
                          "ENDERECO_RESIDENCIAL",
                          "NR_RESIDENCIAL",
                          "BAIRRO_RESIDENCIAL",
                          "CEP_RESIDENCIAL",
                          "UF",
                          "CLI_TEMPORESIDE",
                          "CPF_CNPJ",
                          "RG_IE",
                          "DT_NASCIMENTO",
                          "CLI_PROFISSAO",
                          "CLI_NOME_PAI",
                          "CLI_NOME_MAE",
                          "CLI_CIDADENATAL",
                          "CLI_UFNATAL",
                          "CLI_EMPRESA_TRABALHA",
                          "TELEFONE_EMPRESARIAL",
                          "ENDERECO_EMPRESARIAL",
                          "BAIRRO_EMPRESARIAL",
                          "CIDADE_EMPRESARIAL",
                          "UF_EMPRESARIAL",
                          "CLI_TEMPOTRABALHO",
                          "CLI_RENDA_MENSAL",
                          "CLI_CONJUGUE",
                          "CLI_CONJUGUE_NASC",
                          "CLI_CONJUGUE_TRABALHO",
                          "CLI_CONJUGUE_RENDA",
                          "CLI_CONJUGUE_FONE",
                          "CLI_REFEMPRESA1",
                          "CLI_REFEMPRESA2",
                          "CLI_REFEMPRESA3",
                          "CLI_REFEMPRESA4",
                          "CLI_REFEMPRESA5"}) {
        const TField* f = tbClientes->FindField(QLatin1String(c));
        // A column missing from the table still gets its key, with an empty text. DisplayText
        // gives the value as formatted for the screen, so dates and amounts print the way the user
        // sees them.
        v.insert(QLatin1String(c), f ? f->DisplayText() : QString());
    }
    // The city and the phones are taken from the controls, which hold the text the user sees,
    // under the names the sheet looks up.
    v.insert(QStringLiteral("MUNICIPIO"), cbCidade->Text());
    v.insert(QStringLiteral("CELULAR"), edCelular->Text());
    v.insert(QStringLiteral("TELEFONE_RESIDENCIAL"), edTelefone->Text());
    return v;
}

void TCadClientesF::btnImpFichaClick(TObject*)
{
    btnImpFicha->SetEnabled(false);
    // The destructor enables the button again on every way out: the early return of the club
    // variant, the normal end and an exception. Without it the button could stay disabled.
    struct TEnable {
        TButton* b;
        ~TEnable() { b->SetEnabled(true); }
    } enable{btnImpFicha};
    if (club_) {
        PrintClubContract();
        return;
    }
    // The control with the focus may hold text that has not reached the row yet. This passes it
    // on, so SheetValues prints what is on the screen; it has to come before that call.
    if (auto* field = QApplication::focusWidget(); field && dsClientes) dsClientes->NotifyUpdateData();
    TrelFichaCadastroF sheet(SheetValues());
    QThread::msleep(200);
    if (!sheet.Preview()) MessageDlg(sheet.ErrorText(), mtError, {mbOK});
}

bool TCadClientesF::SaveSilently()
{
    // Only a row being inserted is saved. For a customer already stored the answer is true at
    // once, and changes still open in the row stay unsaved.
    if (tbClientes->State() != dsInsert) return true;
    // Lowered before the save, so that a failure left over from an earlier one is not taken for
    // this one's.
    saveFailed_ = false;
    silentSave_ = true;
    btnSalvarClick(nullptr);
    silentSave_ = false;
    // Both conditions are needed: no failure reported, and the row moved on from insert to edit
    // state. The callers rely on the customer being stored when this is true.
    return !saveFailed_ && tbClientes->State() == dsEdit;
}

void TCadClientesF::btnCriacaoClick(TObject*)
{
    // The screen opened below works with the customer's code, so a new customer has to be stored
    // first. If that fails, nothing opens.
    if (!SaveSilently()) return;
    const int code = CurrentCode();
    if (code <= 0) return;
    TcadCriacaoF animals(this, db_);
    animals.CustomerCode = code;
    animals.ShowModal();
}

void TCadClientesF::btnSociosClick(TObject*)
{
    TfilSociosF filter(this, db_);
    filter.ShowModal();
}

// The receivables console on this customer, listed at once.
void TCadClientesF::btnReceberClick(TObject*)
{
    if (!PeopleScreens::ReceivablesConsole() || CurrentCode() <= 0) return;
    const TField* name = tbClientes->FindField(QStringLiteral("NOME_RAZAO"));
    // The console receives the code and the name joined by a hyphen, as in 125-NAME. Without a
    // name column the text ends at the hyphen.
    PeopleScreens::ReceivablesConsole()(QString::number(CurrentCode()) + QLatin1Char('-') +
                                        (name ? name->AsString() : QString()));
}

void TCadClientesF::btnSaldoClick(TObject*)
{
    // Passes the text of the control being edited to the row, because the values below are read
    // from there. Nothing is saved, so the balance may show data that is not stored yet.
    if (dsClientes) dsClientes->NotifyUpdateData();
    TSaldoLimiteF balance(this, db_);
    auto text = [this](const char* c) {
        const TField* f = tbClientes->FindField(QLatin1String(c));
        return f ? f->AsString() : QString();
    };
    // A reference into the balance form, so the lines below fill the form's own record; they must
    // come before ShowModal.
    TSaldoCustomer& c = balance.Customer;
    c.Code = CurrentCode();
    c.MonthlyLimit = tbClientes->FieldByName(QStringLiteral("CLI_VL_LIMITE_MENSAL"))->AsFloat();
    c.Name = text("NOME_RAZAO");
    c.Carrier = text("TRANSPORTADORA");
    c.Document = text("CPF_CNPJ");
    c.Registration = text("RG_IE");
    c.Street = text("ENDERECO_RESIDENCIAL");
    c.Number = text("NR_RESIDENCIAL");
    // The search field gives the neighbourhood as the user sees it, and the next line adds what
    // the column itself holds.
    c.NeighbourhoodName = edBairroBusca->Text();
    c.Neighbourhood = text("BAIRRO_RESIDENCIAL");
    c.Mobile = edCelular->Text();
    c.Email = text("EMAIL");
    c.Workplace = text("CLI_EMPRESA_TRABALHA");
    c.Profession = text("CLI_PROFISSAO");
    c.Municipality = cbCidade->Text();
    c.State =
        db_->QueryValue(QStringLiteral("SELECT UF FROM ESTADOS WHERE COD_ESTADO = ?"), {text("COD_ESTADO")}).toString();
    balance.LineOfBusiness = lineOfBusiness_;
    balance.ShowModal();
}

void TCadClientesF::btnSintegraClick(TObject*)
{
    // Tested again although the button is disabled without an address. The address is handed to
    // the system, which opens it in the program set for it.
    if (!sintegraAddress_.isEmpty()) win::ShellExecute(QStringLiteral("open"), sintegraAddress_);
}

// Uncovers the notes field until ApplyNotesCover runs again, for example when another customer is
// loaded.
void TCadClientesF::btnVisualizarObsClick(TObject*) { pnlObs->SetVisible(false); }
