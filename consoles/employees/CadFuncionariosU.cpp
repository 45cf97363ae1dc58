/*
 * Builds and runs the employee form, in which most controls are bound to one FUNCIONARIO table
 * through dsFuncionario. State changes reach StateChanged, which frees or locks the fields, and
 * data changes reach DataChanged, which sets the colours and the letter case. The vehicle and the
 * agenda partner are not bound: ShowLinks fills them on each move, their codes wait in
 * pendingVehicle_ and pendingAgenda_, and saving writes them to the row. The form also
 * recalculates commissions of past sales and lists, enrols and removes fingerprints. With
 * AdvanceMode set it runs by itself through search and vouchers, then closes on a timer.
 */
#include "consoles/employees/CadFuncionariosU.h"

#include "catalog/cadDepartamentoU.h"
#include "consoles/employees/FuncionariosRules.h"
#include "consoles/employees/SelecionaGanhoFuncionarioU.h"
#include "consoles/employees/filFuncionariosU.h"
#include "core/DadosRules.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "people/PeopleCommon.h"
#include "people/cadBuscaMotoristaU.h"
#include "people/cadBuscaVeiculoU.h"
#include "people/pesqFuncionariosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

namespace R = FuncionariosRules;

// The form that is open, for code that has no pointer to it. The constructor sets it, and the
// destructor empties it if it still points at the form being destroyed.
TCadFuncionariosF* CadFuncionariosF = nullptr;

namespace {

// Two formats for the same columns: grouped for display and plain for typing. An amount of 1500 is
// shown with its thousands separator but is edited without it.
const QString kMoneyDisplay = QStringLiteral("###,###,##0.00");
const QString kMoneyEdit = QStringLiteral("########0.00");
const QString kDateMask = QStringLiteral("!99/99/00;1;_");
const QString kPhoneMask = QStringLiteral("!(99)aaaa-9999;1;_");
// A TColor holds blue, green and red from the high byte to the low one, so the red 255 is the
// final FF and the two 80s are blue and green.
constexpr TColor kLightRed = 0x8080FF; // RGB(255, 128, 128)

// Money and percentage columns shown with two decimals.
const char* const kMoneyColumns[] = {
    "VL_SALARIO",   "FUNC_AJUDA_CUSTO",   "PC_PRODUTO", "PC_SERVICO",  "PC_MAODEOBRA", "PC_DESLOCAMENTO", "PC_VENDA",
    "PC_INDICACAO", "PC_COMISSAOLOCACAO", "PC_CHEQUE",  "PC_COBRANCA", "VL_COBRANCA",  "VL_M3",           "VL_APARTIR"};
// The zeros of a new row, in the order they are set.
const char* const kZeroColumns[] = {"PC_DESLOCAMENTO", "PC_VENDA",         "PC_INDICACAO", "VL_APARTIR",
                                    "PC_PRODUTO",      "PC_SERVICO",       "PC_MAODEOBRA", "PC_CHEQUE",
                                    "VL_SALARIO",      "FUNC_AJUDA_CUSTO", "VL_M3",        "PC_COMISSAOLOCACAO",
                                    "PC_COBRANCA",     "VL_COBRANCA"};

// Nothing typed but the mask's own signs and blanks.
bool OnlyEmptyMask(const QString& text)
{
    // Blanks and the signs ( ) / . - do not count as typed. "(  )    -    " gives true, while
    // "(11)    -    " gives false at the first 1. An empty text also gives true.
    for (QChar c : text)
        if (!c.isSpace() && !QStringLiteral("()/.-").contains(c)) return false;
    return true;
}

} // namespace

// Creates the data objects first, then the controls bound to them, then the event handlers, and
// calls DoCreate at the end. The employee table stays closed: it is opened by the search or by a
// new record.
TCadFuncionariosF::TCadFuncionariosF(QWidget* owner, TDatabase* db) : TForm(owner), db_(PeopleCommon::DatabaseOr(db))
{
    setObjectName(QStringLiteral("CadFuncionariosF"));
    SetCaption(QStringLiteral("Cadastro de Funcionários"));
    SetClientSize(1080, 660);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    CadFuncionariosF = this;

    tbFuncionario = new TTable(db_);
    tbFuncionario->TableName = QStringLiteral("FUNCIONARIO");
    tbFuncionario->IndexFieldNames = QStringLiteral("NM_FUNCIONARIO");
    dsFuncionario = new TDataSource(tbFuncionario);
    // Fills the department lookup. It is only prepared here; FormShow opens it, and
    // btnNovoDepartamentoClick reopens it after the registry was shown.
    qryDepartamentos = new TQuery(db_);
    qryDepartamentos->SQL.Add(
        QStringLiteral("SELECT COD_DEPARTAMENTO, DEPARTAMENTO FROM DEPARTAMENTOS ORDER BY DEPARTAMENTO"));
    dsDepartamentos = new TDataSource(qryDepartamentos);

    auto label = [](QWidget* parent, const QString& caption, int x, int y, int w) {
        return vcl::MakeLabel(parent, caption, {x, y, w, 18});
    };
    // Makes a label and, 18 pixels below it, an edit bound to a column. The entry in fields_ is
    // what lets StateChanged enable it and btnSalvarClick flush it, and its place in that list
    // becomes its tab position. A maxLength of 0 sets no limit.
    auto edit = [&](QWidget* parent, const char* name, const QString& caption, const QString& field, int x, int y,
                    int w, int maxLength = 0) {
        label(parent, caption, x, y, w);
        auto* e = vcl::Make<TDBEdit>(parent, QLatin1String(name), {x, y + 18, w, 24});
        if (maxLength > 0) e->SetMaxLength(maxLength);
        e->SetDataSource(dsFuncionario);
        e->SetDataField(field);
        fields_.push_back(e);
        return e;
    };
    auto combo = [&](QWidget* parent, const char* name, const QString& caption, const QString& field, int x, int y,
                     int w, TComboBoxStyle style) {
        label(parent, caption, x, y, w);
        auto* c = new TDBComboBox(parent);
        c->SetName(QLatin1String(name));
        c->SetStyle(style);
        c->SetCharCase(ecUpperCase);
        c->SetDataSource(dsFuncionario);
        c->SetDataField(field);
        c->SetBounds(x, y + 18, w, 24);
        fields_.push_back(c);
        return c;
    };
    // The two values are what the column stores for on and off. S and N are the usual pair; a
    // column that uses other values must pass its own.
    auto check = [&](QWidget* parent, const char* name, const QString& caption, const QString& field, int x, int y,
                     int w, const QString& on = QStringLiteral("S"), const QString& off = QStringLiteral("N")) {
        auto* c = vcl::Make<TDBCheckBox>(parent, QLatin1String(name), caption, {x, y, w, 22});
        c->ValueChecked = on;
        c->ValueUnchecked = off;
        c->SetDataSource(dsFuncionario);
        c->SetDataField(field);
        fields_.push_back(c);
        return c;
    };

    // ---- Personal data
    dbeCodigo = edit(this, "dbeCodigo", QStringLiteral("Código"), QStringLiteral("COD_FUNCIONARIO"), 10, 8, 70);
    // The code is given by btnCadastrarClick and is the key other queries use, so it can be seen
    // but not typed.
    dbeCodigo->SetReadOnly(true);
    dbeNome =
        edit(this, "dbeNome", QStringLiteral("Nome Completo*"), QStringLiteral("NM_FUNCIONARIO"), 90, 8, 380, 100);
    dbeApelido = edit(this, "dbeApelido", QStringLiteral("Apelido"), QStringLiteral("APELIDO"), 480, 8, 200, 100);
    dbeApelido->SetCharCase(ecUpperCase);
    cbStatus =
        combo(this, "cbStatus", QStringLiteral("STATUS"), QStringLiteral("FUNC_STATUS"), 690, 8, 120, csDropDownList);
    // DataChanged compares the column with these two words to choose the colours, so both places
    // must change together.
    cbStatus->Items().Add(QStringLiteral("ATIVO"));
    cbStatus->Items().Add(QStringLiteral("INATIVO"));
    dbeEndereco = edit(this, "dbeEndereco", QStringLiteral("Endereço"), QStringLiteral("ENDERECO"), 10, 54, 360, 100);
    dbeBairro = edit(this, "dbeBairro", QStringLiteral("Bairro"), QStringLiteral("BAIRRO"), 380, 54, 200, 100);
    dbeReferencia =
        edit(this, "dbeReferencia", QStringLiteral("Referencia"), QStringLiteral("REFERENCIA"), 590, 54, 220, 100);
    dbeCep = edit(this, "dbeCep", QStringLiteral("CEP"), QStringLiteral("CEP"), 10, 100, 100, 60);
    // An open list: FillCities offers the cities already in use, and a new one can still be typed.
    // The state below is a closed list instead.
    cbCidade = combo(this, "cbCidade", QStringLiteral("Cidade"), QStringLiteral("CIDADE"), 120, 100, 250, csDropDown);
    cbEstado =
        combo(this, "cbEstado", QStringLiteral("Estado"), QStringLiteral("ESTADO"), 380, 100, 200, csDropDownList);
    for (const QString& s : R::StateNames()) cbEstado->Items().Add(s);
    dbeEmail = edit(this, "dbeEmail", QStringLiteral("Email"), QStringLiteral("EMAIL"), 590, 100, 220, 100);
    dbeEmail->SetCharCase(ecLowerCase);
    dbeTelefone1 = edit(this, "dbeTelefone1", QStringLiteral("Telefone 1"), QStringLiteral("TELEFONE1"), 10, 146, 120);
    dbeTelefone1->SetEditMask(kPhoneMask);
    dbeDescTelefone1 = edit(this, "dbeDescTelefone1", QStringLiteral("Desc.Telefone1"),
                            QStringLiteral("DESC_TELEFONE1"), 140, 146, 150, 60);
    dbeTelefone2 = edit(this, "dbeTelefone2", QStringLiteral("Telefone2"), QStringLiteral("TELEFONE2"), 300, 146, 120);
    dbeTelefone2->SetEditMask(kPhoneMask);
    dbeDescTelefone2 = edit(this, "dbeDescTelefone2", QStringLiteral("Desc.Telefone2"),
                            QStringLiteral("DESC_TELEFONE2"), 430, 146, 150, 60);
    for (TDBEdit* e : {dbeDescTelefone1, dbeDescTelefone2}) e->SetCharCase(ecUpperCase);
    dbeCpf = edit(this, "dbeCpf", QStringLiteral("C.P.F."), QStringLiteral("CPF"), 590, 146, 120);
    dbeCpf->SetEditMask(QStringLiteral("!999.999.999-99;1;_"));
    dbeRg = edit(this, "dbeRg", QStringLiteral("R.G."), QStringLiteral("RG"), 720, 146, 90, 60);
    dbeRg->SetCharCase(ecUpperCase);
    dbeNascimento = edit(this, "dbeNascimento", QStringLiteral("Data de Nascimento"), QStringLiteral("DT_NASCIMENTO"),
                         10, 192, 120);
    dbeNascimento->SetEditMask(kDateMask);
    dbeCargo = edit(this, "dbeCargo", QStringLiteral("Cargo"), QStringLiteral("FUNC_CARGO"), 140, 192, 200, 100);
    dbeFuncao = edit(this, "dbeFuncao", QStringLiteral("Função"), QStringLiteral("FUNC_FUNCAO"), 350, 192, 200, 100);
    dbeFuncao->SetCharCase(ecUpperCase);
    dbeDadosBancario = edit(this, "dbeDadosBancario", QStringLiteral("Dados Bancário"),
                            QStringLiteral("DADOS_BANCARIO"), 560, 192, 250, 150);
    dbeDadosBancario->SetCharCase(ecUpperCase);

    label(this, QStringLiteral("Departamento*"), 10, 238, 200);
    lcbDepartamento = new TDBLookupComboBox(this);
    lcbDepartamento->SetName(QStringLiteral("lcbDepartamento"));
    lcbDepartamento->SetListSource(dsDepartamentos);
    lcbDepartamento->SetKeyField(QStringLiteral("COD_DEPARTAMENTO"));
    lcbDepartamento->SetListField(QStringLiteral("DEPARTAMENTO"));
    lcbDepartamento->SetDataSource(dsFuncionario);
    lcbDepartamento->SetDataField(QStringLiteral("COD_DEPARTAMENTO"));
    lcbDepartamento->SetBounds(10, 256, 220, 24);
    // The lookup and the button beside it are in fields_ too, so a department can be chosen or
    // created only during an edit.
    fields_.push_back(lcbDepartamento);
    btnNovoDepartamento = new TButton(this);
    btnNovoDepartamento->SetName(QStringLiteral("btnNovoDepartamento"));
    btnNovoDepartamento->SetCaption(QStringLiteral("No&vo"));
    btnNovoDepartamento->SetBounds(234, 256, 50, 24);
    fields_.push_back(btnNovoDepartamento);
    dbeAdmissao =
        edit(this, "dbeAdmissao", QStringLiteral("Data Admissão"), QStringLiteral("FUNC_DTADMISSAO"), 294, 238, 100);
    dbeDemissao =
        edit(this, "dbeDemissao", QStringLiteral("Data Demissão"), QStringLiteral("FUNC_DTDEMISSAO"), 404, 238, 100);
    for (TDBEdit* e : {dbeAdmissao, dbeDemissao}) e->SetEditMask(kDateMask);

    label(this, QStringLiteral("Veículo"), 514, 238, 200);
    // A plain edit, not a bound one: it shows the vehicle's text, while the row keeps a code.
    // edtVeiculoChange finds the code and btnSalvarClick stores it.
    edtVeiculo = new TEdit(this);
    edtVeiculo->SetName(QStringLiteral("edtVeiculo"));
    edtVeiculo->SetCharCase(ecUpperCase);
    edtVeiculo->SetBounds(514, 256, 296, 24);
    fields_.push_back(edtVeiculo);

    label(this, QStringLiteral("Observações"), 10, 284, 200);
    dbmObservacoes = new TDBMemo(this);
    dbmObservacoes->SetName(QStringLiteral("dbmObservacoes"));
    dbmObservacoes->SetDataSource(dsFuncionario);
    dbmObservacoes->SetDataField(QStringLiteral("OBSERVACOES"));
    dbmObservacoes->SetBounds(10, 302, 500, 80);
    fields_.push_back(dbmObservacoes);

    ckMinuscula = check(this, "ckMinuscula", QStringLiteral("&Permitir digitar Maiúsculas e Minúsculas"),
                        QStringLiteral("FUNC_PODE_MINUSCULA"), 520, 290, 290);
    ckMotorista = check(this, "ckMotorista", QStringLiteral("&Motorista"), QStringLiteral("FUNC_TRANSPORTADOR_SN"), 520,
                        314, 140);
    // This column holds 1 and 0, in line with the integer 0 that a new record receives in it.
    ckEntregador = check(this, "ckEntregador", QStringLiteral("Entregador"), QStringLiteral("FUNC_ENTREGADOR"), 670,
                         314, 140, QStringLiteral("1"), QStringLiteral("0"));
    ckAgenda = check(this, "ckAgenda", QStringLiteral("Usar Agenda"), QStringLiteral("FUNC_AGENDA"), 520, 338, 140);
    ckBonus = check(this, "ckBonus", QStringLiteral("Ganha &Ficha/Bônus"), QStringLiteral("FUNC_BONUS"), 670, 338, 140);
    label(this, QStringLiteral("Compartilhar agenda com"), 520, 362, 200);
    // Works like the vehicle box: the name is on the screen and the partner's code waits in
    // pendingAgenda_ until the row is saved.
    edtAgenda = new TEdit(this);
    edtAgenda->SetName(QStringLiteral("edtAgenda"));
    edtAgenda->SetCharCase(ecUpperCase);
    edtAgenda->SetShowHint(true);
    edtAgenda->SetBounds(520, 380, 290, 24);
    fields_.push_back(edtAgenda);

    // ---- Commission block
    auto* commission = new TGroupBox(this);
    commission->SetName(QStringLiteral("gbComissao"));
    commission->SetCaption(QStringLiteral("Comissão"));
    commission->SetBounds(820, 8, 250, 490);
    // One line each: the caption on the left, the value on the right.
    auto money = [&](const char* name, const QString& caption, const QString& field, int row) {
        label(commission, caption, 8, 24 + row * 30, 124);
        auto* e = vcl::MakeBound<TDBEdit>(commission, QLatin1String(name), dsFuncionario, field,
                                          {136, 21 + row * 30, 106, 24});
        e->SetAlignment(taRightJustify);
        fields_.push_back(e);
        return e;
    };
    dbeSalario = edit(this, "dbeSalario", QStringLiteral("Salário Fixo"), QStringLiteral("VL_SALARIO"), 10, 388, 120);
    dbeAjudaCusto = edit(this, "dbeAjudaCusto", QStringLiteral("Ajuda de Custo"), QStringLiteral("FUNC_AJUDA_CUSTO"),
                         140, 388, 120);
    for (TDBEdit* e : {dbeSalario, dbeAjudaCusto}) e->SetAlignment(taRightJustify);
    dbePcServico = money("dbePcServico", QStringLiteral("Serviço %"), QStringLiteral("PC_SERVICO"), 0);
    dbePcProduto = money("dbePcProduto", QStringLiteral("Produto %"), QStringLiteral("PC_PRODUTO"), 1);
    dbePcMaoDeObra = money("dbePcMaoDeObra", QStringLiteral("Mão de Obra %"), QStringLiteral("PC_MAODEOBRA"), 2);
    dbePcDeslocamento =
        money("dbePcDeslocamento", QStringLiteral("Deslocamento %"), QStringLiteral("PC_DESLOCAMENTO"), 3);
    dbePcVenda = money("dbePcVenda", QStringLiteral("Efet.Venda %"), QStringLiteral("PC_VENDA"), 4);
    dbePcIndicacao = money("dbePcIndicacao", QStringLiteral("Indicação %"), QStringLiteral("PC_INDICACAO"), 5);
    dbePcCheque = money("dbePcCheque", QStringLiteral("Cheque %"), QStringLiteral("PC_CHEQUE"), 6);
    dbeVlM3 = money("dbeVlM3", QStringLiteral("M ³ R$"), QStringLiteral("VL_M3"), 7);
    dbePcCobranca = money("dbePcCobranca", QStringLiteral("Cobrança %"), QStringLiteral("PC_COBRANCA"), 8);
    dbeVlCobranca = money("dbeVlCobranca", QStringLiteral("Cobrança R$"), QStringLiteral("VL_COBRANCA"), 9);
    dbeVlEntrega = money("dbeVlEntrega", QStringLiteral("Vlr.Entrega:"), QStringLiteral("VL_ENTREGA"), 10);
    dbeVlRetirada = money("dbeVlRetirada", QStringLiteral("Vlr.Retirada:"), QStringLiteral("VL_RETIRADA"), 11);
    dbeVlTroca = money("dbeVlTroca", QStringLiteral("Vlr.Troca:"), QStringLiteral("VL_TROCA"), 12);
    dbeVlApartir = money("dbeVlApartir", QStringLiteral("Comissão Apartir de:"), QStringLiteral("VL_APARTIR"), 13);
    dbePcLocacao = money("dbePcLocacao", QStringLiteral("Venda Locação:"), QStringLiteral("PC_COMISSAOLOCACAO"), 14);
    ckContasPagar = check(this, "ckContasPagar", QStringLiteral("&Comissão contas a pagar"),
                          QStringLiteral("CONTAS_PAGAR"), 270, 410, 230);
    ckDescontarComissao =
        check(this, "ckDescontarComissao", QStringLiteral("Não pagar comissão nos descontos da &venda"),
              QStringLiteral("DESCONTAR_COMISSAO"), 270, 434, 230);
    ckDescontarComissao->SetVisible(false);

    btnAtualizarComissao = new TButton(this);
    btnAtualizarComissao->SetName(QStringLiteral("btnAtualizarComissao"));
    btnAtualizarComissao->SetCaption(QStringLiteral("Atualizar Comissão em outros períodos"));
    btnAtualizarComissao->SetBounds(520, 412, 290, 28);
    // Off at the start; StateChanged enables it while an existing employee is being edited.
    btnAtualizarComissao->SetEnabled(false);
    pnlComissao = new TPanel(this);
    pnlComissao->SetName(QStringLiteral("pnlComissao"));
    pnlComissao->SetBounds(520, 444, 290, 150);
    pnlComissao->SetVisible(false);
    rgTipoComissao = new TRadioGroup(pnlComissao);
    rgTipoComissao->SetName(QStringLiteral("rgTipoComissao"));
    rgTipoComissao->SetCaption(QStringLiteral(" Tipo Comissão "));
    for (const QString& i : R::CommissionTypeItems()) rgTipoComissao->Items().Add(i);
    rgTipoComissao->SetColumns(2);
    // The third option is the starting one. btnCancelarComissaoClick returns to this same index,
    // so the two must agree.
    rgTipoComissao->SetItemIndex(2);
    rgTipoComissao->SetBounds(6, 4, 278, 64);
    label(pnlComissao, QStringLiteral("De"), 6, 72, 100);
    edtDe = new TMaskEdit(pnlComissao);
    edtDe->SetName(QStringLiteral("edtDe"));
    edtDe->SetEditMask(QStringLiteral("!99/99/0000;1;_"));
    edtDe->SetBounds(6, 90, 100, 24);
    label(pnlComissao, QStringLiteral("Até"), 116, 72, 100);
    edtAte = new TMaskEdit(pnlComissao);
    edtAte->SetName(QStringLiteral("edtAte"));
    edtAte->SetEditMask(QStringLiteral("!99/99/0000;1;_"));
    edtAte->SetBounds(116, 90, 100, 24);
    btnAtualizar = new TButton(pnlComissao);
    btnAtualizar->SetName(QStringLiteral("btnAtualizar"));
    btnAtualizar->SetCaption(QStringLiteral("Atualizar"));
    btnAtualizar->SetBounds(6, 118, 100, 28);
    btnCancelarComissao = new TButton(pnlComissao);
    btnCancelarComissao->SetName(QStringLiteral("btnCancelarComissao"));
    btnCancelarComissao->SetCaption(QStringLiteral("Cancelar"));
    btnCancelarComissao->SetBounds(116, 118, 100, 28);

    // ---- Fingerprints: the reader screens come later.
    btnCadastrarDigitais = new TButton(this);
    btnCadastrarDigitais->SetCaption(QStringLiteral("Cadastrar digitais"));
    btnCadastrarDigitais->SetBounds(10, 440, 140, 28);
    btnListarDigitais = new TButton(this);
    btnListarDigitais->SetCaption(QStringLiteral("Listar Digitais"));
    btnListarDigitais->SetBounds(10, 472, 140, 28);
    btnRemoverDigital = new TButton(this);
    btnRemoverDigital->SetCaption(QStringLiteral("Remover digital"));
    btnRemoverDigital->SetBounds(10, 504, 140, 28);
    btnCadastrarDigitais->SetName(QStringLiteral("btnCadastrarDigitais"));
    btnListarDigitais->SetName(QStringLiteral("btnListarDigitais"));
    btnRemoverDigital->SetName(QStringLiteral("btnRemoverDigital"));
    // One fixed row of titles, with the samples below it. The first column keeps the user number
    // of each sample, and ShowDigitais gives it no width.
    sgDigitais = new TStringGrid(this);
    sgDigitais->SetName(QStringLiteral("sgDigitais"));
    sgDigitais->SetBounds(160, 440, 150, 92);
    sgDigitais->SetColCount(3);
    sgDigitais->SetRowCount(1);
    sgDigitais->SetFixedRows(1);
    sgDigitais->SetCells(0, 0, QStringLiteral("usuario"));
    sgDigitais->SetCells(1, 0, QStringLiteral("Dedo"));
    sgDigitais->SetCells(2, 0, QStringLiteral("Posição"));

    // The index sets the place in the row: each button takes 98 pixels, so index 9 starts at 892
    // and ends at 986 in a form 1080 wide.
    auto button = [this](const char* name, const QString& caption, int index) {
        return vcl::Make<TButton>(this, QLatin1String(name), caption, {10 + index * 98, 612, 94, 38});
    };
    btnCadastrar = button("btnCadastrar", QStringLiteral("F2 - Cadastrar"), 0);
    btnAlterar = button("btnAlterar", QStringLiteral("F3 - Alterar"), 1);
    btnSalvar = button("btnSalvar", QStringLiteral("F4 - Salvar"), 2);
    btnCancelar = button("btnCancelar", QStringLiteral("F5 - Cancelar"), 3);
    btnExcluir = button("btnExcluir", QStringLiteral("F6 - Excluir"), 4);
    btnPesquisar = button("btnPesquisar", QStringLiteral("F7 - Pesquisar"), 5);
    btnVales = button("btnVales", QStringLiteral("F8 - Vales"), 6);
    btnDespesas = button("btnDespesas", QStringLiteral("F9 - Despesas"), 7);
    btnRelatorio = button("btnRelatorio", QStringLiteral("F10 - Rel."), 8);
    btnGanhos = button("btnGanhos", QStringLiteral("F11"), 9);

    // Closes the form shortly after the vouchers screen returns in AdvanceMode. It waits disabled
    // until btnValesClick starts it.
    tmFechar = new TTimer(this);
    tmFechar->SetInterval(100);
    tmFechar->SetEnabled(false);

    // The fields whose letter case follows ckMinuscula. DataChanged switches them together; the
    // other edits keep the case set when they were made.
    caseFields_ = {dbeNome, dbeEndereco, dbeBairro, dbeReferencia, dbeCargo};
    int order = 0;
    // The tab order is the order in which the controls were entered in fields_, so moving a
    // creation line above also moves its stop.
    for (TControl* c : fields_) c->SetTabOrder(order++);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    btnCadastrar->OnClick = [this](TObject* s) { btnCadastrarClick(s); };
    btnAlterar->OnClick = [this](TObject* s) { btnAlterarClick(s); };
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    btnCancelar->OnClick = [this](TObject* s) { btnCancelarClick(s); };
    btnExcluir->OnClick = [this](TObject* s) { btnExcluirClick(s); };
    btnPesquisar->OnClick = [this](TObject* s) { btnPesquisarClick(s); };
    btnVales->OnClick = [this](TObject* s) { btnValesClick(s); };
    btnDespesas->OnClick = [this](TObject* s) { btnDespesasClick(s); };
    btnRelatorio->OnClick = [this](TObject* s) { btnRelatorioClick(s); };
    btnGanhos->OnClick = [this](TObject* s) { btnGanhosClick(s); };
    btnNovoDepartamento->OnClick = [this](TObject* s) { btnNovoDepartamentoClick(s); };
    btnAtualizarComissao->OnClick = [this](TObject* s) { btnAtualizarComissaoClick(s); };
    btnAtualizar->OnClick = [this](TObject* s) { btnAtualizarClick(s); };
    btnCancelarComissao->OnClick = [this](TObject* s) { btnCancelarComissaoClick(s); };
    dbeCpf->OnExit = [this](TObject* s) { dbeCpfExit(s); };
    edtVeiculo->OnChange = [this](TObject* s) { edtVeiculoChange(s); };
    edtAgenda->OnChange = [this](TObject* s) { edtAgendaChange(s); };
    edtAgenda->OnExit = [this](TObject* s) { edtAgendaExit(s); };
    dbmObservacoes->OnKeyPress = [this](TObject* s, QChar& k) { dbmObservacoesKeyPress(s, k); };
    tmFechar->OnTimer = [this](TObject* s) { tmFecharTimer(s); };
    btnCadastrarDigitais->OnClick = [this](TObject* s) { btnCadastrarDigitaisClick(s); };
    btnListarDigitais->OnClick = [this](TObject* s) { btnListarDigitaisClick(s); };
    btnRemoverDigital->OnClick = [this](TObject* s) { btnRemoverDigitalClick(s); };

    // Delete empties the field and moves on; Backspace too on a field showing only its mask.
    for (TDBEdit* e : {dbeTelefone1, dbeTelefone2, dbeNascimento, dbeAdmissao, dbeDemissao})
        FieldKeys(e, e->EditMask());
    // These have no mask, so an empty string is passed and Backspace is taken over only when the
    // edit holds no text at all.
    for (TDBEdit* e : {dbeDescTelefone1, dbeDescTelefone2, dbePcServico, dbePcProduto, dbePcMaoDeObra,
                       dbePcDeslocamento, dbePcVenda, dbePcIndicacao, dbePcCheque, dbeVlM3, dbePcCobranca,
                       dbeVlCobranca, dbeVlEntrega, dbeVlRetirada, dbeVlTroca, dbeVlApartir, dbePcLocacao})
        FieldKeys(e, QString());
    // A click selects the whole content, so that typing replaces it and does not start in the
    // middle of the mask.
    for (TDBEdit* e : {dbeTelefone1, dbeTelefone2, dbeNascimento, dbeCpf})
        e->OnMouseUp = [e](TObject*, TMouseButton, TShiftState, int, int) { e->SelectAll(); };
    // A column can be cleared only while the row is in insert or edit state, so the key does
    // nothing to the data at other times.
    auto clearField = [this](const QString& field) {
        if (Editing()) tbFuncionario->FieldByName(field)->Clear();
    };
    // Escape goes back to the previous control and Delete empties the column. Setting the key to 0
    // keeps the combo from also acting on it.
    cbCidade->OnKeyDown = [this, clearField](TObject*, Word& k, TShiftState) {
        if (k == VK_ESCAPE) {
            k = 0;
            SelectNext(cbCidade, false, true);
        } else if (k == VK_DELETE) {
            k = 0;
            clearField(QStringLiteral("CIDADE"));
        }
    };
    cbEstado->OnKeyDown = [this, clearField](TObject*, Word& k, TShiftState) {
        if (k == VK_ESCAPE) {
            k = 0;
            SelectNext(cbEstado, false, true);
        } else if (k == VK_DELETE) {
            k = 0;
            clearField(QStringLiteral("ESTADO"));
        }
    };
    // Enter goes forward and Escape back. The direction is read before the key is set to 0, since
    // it could not be told afterwards.
    lcbDepartamento->OnKeyDown = [this, clearField](TObject*, Word& k, TShiftState) {
        if (k == VK_DELETE) {
            k = 0;
            clearField(QStringLiteral("COD_DEPARTAMENTO"));
        } else if (k == VK_ESCAPE || k == VK_RETURN) {
            const bool forward = k == VK_RETURN;
            k = 0;
            SelectNext(lcbDepartamento, forward, true);
        }
    };
    // Enter returns to the name and Escape goes to ckMinuscula, instead of following the tab
    // order.
    cbStatus->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            k = 0;
            dbeNome->SetFocus();
        } else if (k == VK_ESCAPE) {
            k = 0;
            ckMinuscula->SetFocus();
        }
    };
    dbmObservacoes->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k != VK_ESCAPE) return;
        k = 0;
        dbeAjudaCusto->SetFocus();
    };

    // The field objects are there once the table is open, so formats, labels and conversions are
    // attached on every opening.
    tbFuncionario->AfterOpen = [](TDataSet* ds) {
        for (const char* name : kMoneyColumns) {
            TField* f = ds->FieldByName(QLatin1String(name));
            f->DisplayFormat = kMoneyDisplay;
            f->EditFormat = kMoneyEdit;
            // "1.500,00" as it is written and shown: the thousands points are dropped.
            f->OnSetText = [](TField* field, const QString& text) {
                // An empty text becomes null, not zero. "1.500,00" loses its point, becomes
                // "1500,00" and is then read as 1500; a text that is no number raises an error and
                // leaves the field as it was.
                const QString t = text.trimmed();
                if (t.isEmpty()) field->Clear();
                else field->SetAsFloat(rtl::StrToFloat(R::WithoutThousands(t)));
            };
        }
        ds->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->DisplayFormat = QStringLiteral("0000");
        ds->FieldByName(QStringLiteral("NM_FUNCIONARIO"))->Required = true;
        ds->FieldByName(QStringLiteral("NM_FUNCIONARIO"))->DisplayLabel = QStringLiteral("Nome Completo");
        // The dates are shown and typed as day/month/two-digit year, whatever the program's format.
        for (const char* name : {"FUNC_DTADMISSAO", "FUNC_DTDEMISSAO"}) {
            TField* f = ds->FieldByName(QLatin1String(name));
            f->OnGetText = [](TField* field, QString& text, bool) {
                text =
                    field->IsNull() ? QString() : rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), field->AsDateTime());
            };
            f->OnSetText = [](TField* field, const QString& text) {
                // The mask's own slashes remain in an empty date, so the digits decide: a text
                // with none of them clears the column.
                if (FuncoesU::OnlyDigits(text).isEmpty()) {
                    field->Clear();
                    return;
                }
                rtl::TDateTime d = 0;
                // The exception leaves before the field is written, so a text such as 31/02/24
                // does not replace the earlier date.
                if (!rtl::TryStrToDate(text.trimmed(), d))
                    throw rtl::EConvertError(QStringLiteral("'%1' não é uma data válida").arg(text.trimmed()));
                field->SetAsDateTime(d);
            };
        }
    };
    // Fills a new row before the user sees it. With exactly one department registered it is chosen
    // at once, and MIN simply returns it; with none or several the choice is left open.
    tbFuncionario->OnNewRecord = [this](TDataSet* ds) {
        const QVariant departments = db_->QueryValue(QStringLiteral("SELECT COUNT(*) FROM DEPARTAMENTOS"));
        if (departments.toInt() == 1)
            ds->FieldByName(QStringLiteral("COD_DEPARTAMENTO"))
                ->SetAsInteger(
                    db_->QueryValue(QStringLiteral("SELECT MIN(COD_DEPARTAMENTO) FROM DEPARTAMENTOS")).toInt());
        for (const char* name : kZeroColumns) ds->FieldByName(QLatin1String(name))->SetAsFloat(0);
        ds->FieldByName(QStringLiteral("FUNC_STATUS"))->SetAsString(QStringLiteral("ATIVO"));
        ds->FieldByName(QStringLiteral("FUNC_AGENDA"))->SetAsString(QStringLiteral("N"));
        ds->FieldByName(QStringLiteral("FUNC_ENTREGADOR"))->SetAsInteger(0);
    };
    // A name of blanks is no name: the required-field check reports it.
    tbFuncionario->BeforePost = [](TDataSet* ds) {
        TField* n = ds->FieldByName(QStringLiteral("NM_FUNCIONARIO"));
        if (!n->IsNull() && n->AsString().trimmed().isEmpty()) n->Clear();
    };
    // The vehicle and the partner are not bound, so the table does not refresh them. They are
    // filled again on each move, and after a cancel, when the row returns to its old values but
    // the two boxes would not.
    tbFuncionario->AfterScroll = [this](TDataSet*) { ShowLinks(); };
    tbFuncionario->AfterCancel = [this](TDataSet*) { ShowLinks(); };
    // Both handlers lead to DataChanged, the second through StateChanged, because the colour of an
    // inactive employee depends on the data and on the edit state.
    dsFuncionario->OnDataChange = [this](TDataSource*, TField*) { DataChanged(); };
    dsFuncionario->OnStateChange = [this](TDataSource*) { StateChanged(); };
    DoCreate();
}

// The edit is cancelled first, while the controls its events touch still exist. The handlers are
// then removed so that closing the table does not call into the form, and each source is deleted
// before its data set.
TCadFuncionariosF::~TCadFuncionariosF()
{
    tmFechar->SetEnabled(false);
    if (Editing()) tbFuncionario->Cancel();
    dsFuncionario->OnDataChange = nullptr;
    dsFuncionario->OnStateChange = nullptr;
    tbFuncionario->AfterScroll = nullptr;
    tbFuncionario->AfterCancel = nullptr;
    delete dsFuncionario;
    delete tbFuncionario;
    delete dsDepartamentos;
    delete qryDepartamentos;
    if (CadFuncionariosF == this) CadFuncionariosF = nullptr;
}

// True while a row is being inserted or changed. The state is asked only of an open table, so the
// method can be called at any moment of the form's life.
bool TCadFuncionariosF::Editing() const
{
    return tbFuncionario->Active() && (tbFuncionario->State() == dsInsert || tbFuncionario->State() == dsEdit);
}

// ---- Show and close --------------------------------------------------------------------------

void TCadFuncionariosF::FormShow(TObject*)
{
    // The departments are opened here but the employees are not, so every field and every button
    // that needs a row starts disabled until a search or a new record opens the table.
    qryDepartamentos->Open();
    FillCities();
    for (TControl* c : fields_) c->SetEnabled(false);
    for (TButton* b : {btnAlterar, btnSalvar, btnCancelar, btnExcluir, btnVales, btnDespesas}) b->SetEnabled(false);
    // The automatic path starts here: the search opens at once, continues with the vouchers and
    // ends with the timer that closes the form.
    if (AdvanceMode) btnPesquisarClick(nullptr);
}

void TCadFuncionariosF::FormClose(TObject*, TCloseAction&)
{
    // The form is already closing, so a timer still waiting must not ask for it again.
    tmFechar->SetEnabled(false);
    if (Editing()) {
        SetActiveControl(nullptr);
        tbFuncionario->Cancel();
    }
}

// Clicks the button of the function key and consumes the key, even when the button is disabled.
// The report and the earnings are clicked without asking for their state. F4 with Alt passes
// through, because it closes the window.
void TCadFuncionariosF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    TButton* target = Key == VK_F2                               ? btnCadastrar
                      : Key == VK_F3                             ? btnAlterar
                      : (Key == VK_F4 && !Shift.Contains(ssAlt)) ? btnSalvar
                      : Key == VK_F5                             ? btnCancelar
                      : Key == VK_F6                             ? btnExcluir
                      : Key == VK_F7                             ? btnPesquisar
                      : Key == VK_F8                             ? btnVales
                      : Key == VK_F9                             ? btnDespesas
                      : Key == VK_F10                            ? btnRelatorio
                      : Key == VK_F11                            ? btnGanhos
                                                                 : nullptr;
    if (!target) return;
    Key = 0;
    if (target == btnRelatorio || target == btnGanhos || target->Enabled()) target->Click();
}

// ---- States ----------------------------------------------------------------------------------

void TCadFuncionariosF::EditButtons(bool editing)
{
    // Save and cancel are on exactly when the others are off. The number of rows is not looked at,
    // so DataChanged must run afterwards to turn off what an empty table cannot offer.
    btnSalvar->SetEnabled(editing);
    btnCancelar->SetEnabled(editing);
    for (TButton* b : {btnCadastrar, btnAlterar, btnExcluir, btnPesquisar, btnVales, btnDespesas})
        b->SetEnabled(!editing);
}

// Leaves an open table alone, which keeps its current row.
void TCadFuncionariosF::OpenEmployees()
{
    if (!tbFuncionario->Active()) tbFuncionario->Open();
}

// Every change of state hides the commission panel, so a period typed for one edit does not stay
// open into the next situation.
void TCadFuncionariosF::StateChanged()
{
    pnlComissao->SetVisible(false);
    const bool editing = Editing();
    for (TControl* c : fields_) c->SetEnabled(editing);
    // A row still being inserted has no earlier sales to recalculate, so the insert state is left
    // out.
    btnAtualizarComissao->SetEnabled(editing && tbFuncionario->State() == dsEdit);
    btnDespesas->SetEnabled(!editing && tbFuncionario->Active() && !tbFuncionario->IsEmpty());
    DataChanged();
}

// Follows each change of the row or its fields: the colour of the status, the letter case of the
// name and address fields, and the buttons of an empty table.
void TCadFuncionariosF::DataChanged()
{
    if (!tbFuncionario->Active()) return;
    const bool editing = Editing();
    const QString status = tbFuncionario->FieldByName(QStringLiteral("FUNC_STATUS"))->AsString().trimmed();
    if (status == QLatin1String("ATIVO")) {
        cbStatus->SetColor(clLime);
        cbStatus->Font().SetColor(clWindowText);
    } else if (status == QLatin1String("INATIVO")) {
        // The strong red belongs to editing; while browsing the paler one is used. A status other
        // than the two known words gets the normal colours.
        cbStatus->SetColor(editing ? clRed : kLightRed);
        cbStatus->Font().SetColor(clWhite);
    } else {
        cbStatus->SetColor(clWindow);
        cbStatus->Font().SetColor(clWindowText);
    }
    // S lets the fields take letters as typed. Any other value, null included, turns what is typed
    // into capitals.
    const bool lower =
        tbFuncionario->FieldByName(QStringLiteral("FUNC_PODE_MINUSCULA"))->AsString() == QLatin1String("S");
    for (TDBEdit* e : caseFields_) e->SetCharCase(lower ? ecNormal : ecUpperCase);
    // This only switches off. The buttons are enabled by EditButtons or by the first search, and
    // the edit state is left out because a first employee being inserted still counts as an empty
    // table.
    if (tbFuncionario->IsEmpty() && !editing)
        for (TButton* b : {btnAlterar, btnExcluir, btnVales, btnDespesas}) b->SetEnabled(false);
}

// The vehicle and the agenda partner of the row, shown without starting their searches.
void TCadFuncionariosF::ShowLinks()
{
    // Fills the two unbound boxes from the codes in the row and sets the pending codes to match,
    // so that saving without touching them writes back what was there.
    if (!tbFuncionario->Active()) return;
    // Setting the text fires the boxes' change handlers, which would open a lookup during an edit.
    // While this flag is up they return at once.
    filling_ = true;
    const int vehicle = tbFuncionario->FieldByName(QStringLiteral("VEIC_CODIGO"))->AsInteger();
    // Codes count from 1. A null or zero code empties the box and leaves -1 waiting, which
    // btnSalvarClick turns into null.
    if (vehicle >= 1) {
        edtVeiculo->SetText(R::VehicleTextOf(*db_, vehicle));
        pendingVehicle_ = vehicle;
    } else {
        edtVeiculo->SetText(QString());
        pendingVehicle_ = -1;
    }
    const int partner = tbFuncionario->FieldByName(QStringLiteral("COD_FUNCIONARIO2"))->AsInteger();
    if (partner >= 1) {
        edtAgenda->SetText(
            db_->QueryValue(QStringLiteral("SELECT NM_FUNCIONARIO FROM FUNCIONARIO WHERE COD_FUNCIONARIO = ?"),
                            {partner})
                .toString());
        pendingAgenda_ = partner;
    } else {
        edtAgenda->SetText(QString());
        pendingAgenda_ = -1;
    }
    // The name can be longer than the box, so the hint repeats it in full.
    edtAgenda->SetHint(edtAgenda->Text());
    filling_ = false;
    // Every move to another employee lists that employee's fingerprints.
    btnListarDigitaisClick(nullptr);
}

// Offers each city already recorded for an employee once, in order, without the null and empty
// ones. The list is emptied first, so showing the form again does not double it.
void TCadFuncionariosF::FillCities()
{
    TQuery q(db_);
    q.SQL.Add(QStringLiteral(
        "SELECT DISTINCT CIDADE FROM FUNCIONARIO WHERE CIDADE IS NOT NULL AND CIDADE <> '' ORDER BY CIDADE"));
    q.Open();
    cbCidade->Items().Clear();
    for (; !q.Eof(); q.Next()) cbCidade->Items().Add(q.Fields(0)->AsString());
}

// Gives an edit its Delete and Backspace behaviour. The mask passed in is used only to know
// whether there is one, because an empty masked edit still shows the mask's signs.
void TCadFuncionariosF::FieldKeys(TDBEdit* edit, const QString& emptyMask)
{
    edit->OnKeyDown = [this, edit, masked = !emptyMask.isEmpty()](TObject*, Word& k, TShiftState) {
        if (!Editing()) return;
        const bool empty = masked ? OnlyEmptyMask(edit->Text()) : edit->Text().isEmpty();
        // Delete empties the field whatever it holds. Backspace does so only when nothing is
        // typed: on "(  )    -    " it clears and moves on, on "(11)    -    " it deletes a
        // character as usual.
        if (k != VK_DELETE && !(k == VK_BACK && empty)) return;
        k = 0;
        edit->SetText(QString());
        // The column is set to null directly, so the mask's signs are not stored as if they were a
        // value.
        tbFuncionario->FieldByName(edit->DataField())->Clear();
        SelectNext(edit, true, true);
    };
}

// ---- Keys ------------------------------------------------------------------------------------

void TCadFuncionariosF::btnCadastrarClick(TObject*)
{
    // The table must be open before Append, and Append comes before the code, because the new row
    // has to exist to receive it. Append also runs OnNewRecord with the defaults and frees the
    // fields, which the focus on the name needs.
    EditButtons(true);
    OpenEmployees();
    editExisting_ = false;
    tbFuncionario->Append();
    tbFuncionario->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->SetAsInteger(R::NewEmployeeCode(*db_));
    btnAtualizarComissao->SetEnabled(false);
    dbeNome->SetFocus();
}

void TCadFuncionariosF::btnAlterarClick(TObject*)
{
    // Nothing to change without an open table and a row. The test comes before EditButtons, so a
    // refused call leaves the buttons as they were.
    if (!tbFuncionario->Active() || tbFuncionario->IsEmpty()) return;
    EditButtons(true);
    editExisting_ = true;
    tbFuncionario->Edit();
    dbeNome->SetFocus();
}

void TCadFuncionariosF::btnSalvarClick(TObject*)
{
    if (!Editing()) return;
    // Read before Post, since the table returns to browse state afterwards and the two cases look
    // alike.
    const QString message = tbFuncionario->State() == dsEdit ? QStringLiteral("Registro Alterado com Sucesso!")
                                                             : QStringLiteral("Registro Salvo com Sucesso!");
    // Saving with F4 does not take the focus from the field, so the text still in the edits, the
    // memo and the combos is pushed into the row here. The casts pass over the plain edits and the
    // button that are also in fields_.
    for (TControl* c : fields_) {
        if (auto* e = dynamic_cast<TDBEdit*>(c)) e->UpdateRecord();
        else if (auto* m = dynamic_cast<TDBMemo*>(c)) m->UpdateRecord();
        else if (auto* b = dynamic_cast<TDBComboBox*>(c)) b->UpdateRecord();
    }
    // Only here do the two unbound boxes reach the row. A pending 12 is stored as 12; a pending -1
    // stores null, which removes the link.
    TField* vehicle = tbFuncionario->FieldByName(QStringLiteral("VEIC_CODIGO"));
    if (pendingVehicle_ > 0) vehicle->SetAsInteger(pendingVehicle_);
    else vehicle->Clear();
    TField* partner = tbFuncionario->FieldByName(QStringLiteral("COD_FUNCIONARIO2"));
    if (pendingAgenda_ > 0) partner->SetAsInteger(pendingAgenda_);
    else partner->Clear();
    // Post may refuse the row, for example without a name. An exception skips the message and the
    // button changes, so the edit stays open with its data.
    tbFuncionario->Post();
    MessageDlg(message, mtInformation, {mbOK});
    EditButtons(false);
    StateChanged();
}

// Only Yes drops the edit. The focus leaves the field before the cancel, so no control still holds
// text for the row, and AfterCancel then fills the vehicle and the partner again.
void TCadFuncionariosF::btnCancelarClick(TObject*)
{
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Cancelar?"), mtConfirmation, {mbYes, mbNo},
                   QStringLiteral("Informação")) != mrYes)
        return;
    EditButtons(false);
    SetActiveControl(nullptr);
    if (Editing()) tbFuncionario->Cancel();
    StateChanged();
}

void TCadFuncionariosF::btnExcluirClick(TObject*)
{
    if (!tbFuncionario->Active() || tbFuncionario->IsEmpty()) return;
    // An employee with movement is refused before the question is asked, so the user does not
    // confirm something that will not happen.
    if (R::HasMovement(*db_, tbFuncionario->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->AsInteger())) {
        MessageDlg(QString::fromUtf8(R::kHasMovementMessage), mtInformation, {mbOK});
        return;
    }
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo},
                   QStringLiteral("Informação")) != mrYes)
        return;
    tbFuncionario->Delete();
    // After the last employee is deleted the table is empty, and this turns off the buttons that
    // need a row.
    DataChanged();
}

void TCadFuncionariosF::btnPesquisarClick(TObject*)
{
    // Remembered before opening: on the first opening the row buttons are still disabled from
    // FormShow and must be enabled if there are employees. Later searches leave them as they are.
    const bool wasClosed = !tbFuncionario->Active();
    OpenEmployees();
    if (wasClosed && !tbFuncionario->IsEmpty())
        for (TButton* b : {btnAlterar, btnExcluir, btnVales, btnDespesas}) b->SetEnabled(true);
    {
        // The search works on this form's own table, so the row it moves to is the one shown here.
        // The block ends its life before the vouchers may open.
        TpesqFuncionariosF search(this, tbFuncionario, db_);
        search.ShowModal();
    }
    if (AdvanceMode) btnValesClick(nullptr);
}

// Opens a screen by its registered name. It needs both the main form, which the opening receives,
// and a registered screen; if either is absent, the user gets a notice with the caption instead.
void TCadFuncionariosF::OpenScreen(const QString& screenClass, const QString& caption)
{
    if (principalF && PrincipalScreens::Available(screenClass)) {
        PrincipalScreens::Open(screenClass, *principalF);
        return;
    }
    MessageDlg(QStringLiteral("A tela \"%1\" ainda não está disponível.").arg(caption), mtInformation, {mbOK});
}

void TCadFuncionariosF::btnValesClick(TObject*)
{
    OpenScreen(QStringLiteral("TcadValesF"), QStringLiteral("Vales"));
    // The form is not closed directly, because in AdvanceMode this runs inside FormShow. The timer
    // lets those calls return first and closes it 100 ms later.
    if (AdvanceMode) tmFechar->SetEnabled(true);
}

void TCadFuncionariosF::btnDespesasClick(TObject*)
{
    OpenScreen(QStringLiteral("TcadComissoesF"), QStringLiteral("Despesas"));
}

void TCadFuncionariosF::btnRelatorioClick(TObject*)
{
    TfilFuncionariosF filter(this, db_);
    filter.ShowModal();
}

void TCadFuncionariosF::btnGanhosClick(TObject*) { AbreGanhosComPermissao(); }

void TCadFuncionariosF::tmFecharTimer(TObject*)
{
    // The timer would go on firing at each interval, so it is stopped before the form is closed.
    tmFechar->SetEnabled(false);
    Close();
}

void TCadFuncionariosF::btnNovoDepartamentoClick(TObject*)
{
    {
        TcadDepartamentosF departments(this, db_);
        departments.ShowModal();
    }
    // The lookup shows what the query read when it was opened, so it is read again for a new or
    // renamed department to appear in the list.
    qryDepartamentos->Close();
    qryDepartamentos->Open();
}

// ---- Fields ----------------------------------------------------------------------------------

void TCadFuncionariosF::dbeCpfExit(TObject*)
{
    // The check informs and does not hold the focus: the user can go on to the next field.
    if (R::CpfInvalid(dbeCpf->Text())) MessageDlg(QStringLiteral("C.P.F. Inválido"), mtInformation, {mbOK});
}

// Typing in the box opens the vehicle search with the text typed so far, and the search's result
// replaces both the text and the waiting code. An emptied box means no vehicle and opens nothing.
void TCadFuncionariosF::edtVeiculoChange(TObject*)
{
    if (filling_ || !Editing()) return;
    if (edtVeiculo->Text().isEmpty()) {
        pendingVehicle_ = -1;
        return;
    }
    TcadBuscaVeiculoF lookup(this, db_);
    lookup.suiEdit1->SetText(edtVeiculo->Text());
    lookup.ShowModal();
    pendingVehicle_ = lookup.VehicleCode;
    // Writing the found text is a change as well. Without the flag it would open the search again
    // from inside its own handler.
    filling_ = true;
    edtVeiculo->SetText(lookup.VehicleText);
    filling_ = false;
}

void TCadFuncionariosF::edtAgendaChange(TObject*)
{
    edtAgenda->SetHint(edtAgenda->Text());
    if (filling_ || !Editing()) return;
    // The old partner is dropped before the search, so from the first changed letter the waiting
    // code no longer belongs to a name that is not on the screen.
    pendingAgenda_ = -1;
    if (edtAgenda->Text().isEmpty()) return;
    TcadBuscaMotoristaF lookup(this, db_);
    // Set before the lookup is shown, along with the text, so that the search starts in the right
    // mode.
    lookup.SellersMode = true;
    lookup.suiEdit1->SetText(edtAgenda->Text());
    lookup.ShowModal();
    pendingAgenda_ = lookup.EmployeeCode;
    filling_ = true;
    edtAgenda->SetText(lookup.EmployeeName);
    edtAgenda->SetHint(edtAgenda->Text());
    filling_ = false;
    SelectNext(edtAgenda, true, true);
}

void TCadFuncionariosF::edtAgendaExit(TObject*)
{
    // Leaving the box empty always means no partner, whichever way the text was removed.
    if (edtAgenda->Text().isEmpty()) pendingAgenda_ = -1;
}

void TCadFuncionariosF::dbmObservacoesKeyPress(TObject*, QChar& Key)
{
    // The memo has no letter case setting used here, so each typed character is changed on its way
    // in, unless the employee may use small letters.
    if (!ckMinuscula->Checked()) Key = R::UpperNoteChar(Key);
}

// ---- Re-rating past sales ------------------------------------------------------------------

void TCadFuncionariosF::btnAtualizarComissaoClick(TObject*)
{
    // Past sales belong to an employee already saved, so an insert is turned away here as well as
    // by the disabled button.
    if (!Editing() || tbFuncionario->State() != dsEdit) return;
    pnlComissao->SetVisible(true);
    rgTipoComissao->SetFocus();
}

// Puts the panel back to its starting choice and hides it. btnAtualizarClick also calls it after a
// successful update.
void TCadFuncionariosF::btnCancelarComissaoClick(TObject*)
{
    rgTipoComissao->SetItemIndex(2);
    edtDe->SetText(QString());
    edtAte->SetText(QString());
    pnlComissao->SetVisible(false);
}

// Recalculates the commission of past sales in a period. The order matters: the input is checked,
// then the permission, then the number of items is shown for confirmation, and only after Yes are
// the sales changed. A keypad call that returns true ends the method.
void TCadFuncionariosF::btnAtualizarClick(TObject*)
{
    // The check returns the dates already converted along with the message, and the control at
    // fault tells where to put the focus.
    const R::TRerateCheck check = R::CheckRerate(rgTipoComissao->ItemIndex(), edtDe->Text(), edtAte->Text());
    if (!check.Message.isEmpty()) {
        MessageDlg(check.Message, mtInformation, {mbOK});
        if (check.Control == R::TRerateControl::Type) rgTipoComissao->SetFocus();
        else if (check.Control == R::TRerateControl::From) edtDe->SetFocus();
        else edtAte->SetFocus();
        return;
    }
    // Re-rating closed sales changes what was paid: a supervisor, or the keypad.
    if (!(dadosF && dadosF->IsSupervisor) &&
        PrincipalHooks::Keypad()(QStringLiteral("SUPERVISOR"), QStringLiteral("ATUALIZAR COMISSÃO")))
        return;
    // The percentage may have just been typed and still be in its edit, so the edits are flushed
    // before the row is read.
    for (TControl* c : fields_)
        if (auto* e = dynamic_cast<TDBEdit*>(c)) e->UpdateRecord();
    R::TRerate r;
    r.TypeIndex = rgTipoComissao->ItemIndex();
    r.Employee = tbFuncionario->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->AsInteger();
    r.EmployeeName = tbFuncionario->FieldByName(QStringLiteral("NM_FUNCIONARIO"))->AsString();
    // Taken from the row being edited, so the rate on the screen is used even though the employee
    // has not been saved yet.
    r.Percent = tbFuncionario->FieldByName(R::PercentColumnOf(r.TypeIndex))->AsFloat();
    r.From = check.From;
    r.To = check.To;
    // Without the data module the user is recorded as 0.
    r.UserCode = dadosF ? dadosF->UserCode : 0;
    const int items = R::RerateCount(*db_, r);
    if (MessageDlg(QStringLiteral("Serão alterados ") + QString::number(items) + QStringLiteral(" itens. Confirma?"),
                   mtConfirmation, {mbYes, mbNo}, QStringLiteral("Informação")) != mrYes)
        return;
    // With the activity log on, the statement is written before it is run, so it is on file even
    // if the update then fails.
    if (dadosF && dadosF->ActivityLogOn) R::WriteStatementFile(R::RerateSql().join(QLatin1Char('\n')));
    R::Rerate(*db_, r);
    btnCancelarComissaoClick(nullptr);
    MessageDlg(QStringLiteral("Comissão Atualizada com Sucesso!"), mtInformation, {mbOK});
}

// ---- Fingerprints --------------------------------------------------------------------------

FuncionariosDigitais::TEmployeeFingerprints TCadFuncionariosF::Fingerprints() const
{
    // Builds a new store on each call, so a folder changed in the meantime takes effect. A folder
    // set on the form has priority; otherwise it is derived from the server name in the
    // configuration, and without a data module it stays empty.
    QString folder = FingerprintFolder;
    if (folder.isEmpty() && dadosF)
        folder = FuncionariosDigitais::StationFolder(DadosRules::ParseServerName(dadosF->ReadConfigLines()).RawValue);
    return FuncionariosDigitais::TEmployeeFingerprints(folder);
}

void TCadFuncionariosF::ShowDigitais()
{
    // Sample i goes to row i + 1, below the titles. With three samples the grid has four rows, and
    // btnRemoverDigitalClick relies on the same shift.
    const QList<FuncionariosDigitais::TSample>& mine = digitais_.Employee;
    sgDigitais->SetRowCount(int(mine.size()) + 1);
    for (int i = 0; i < int(mine.size()); ++i) {
        sgDigitais->SetCells(0, i + 1, QString::number(mine[i].User));
        sgDigitais->SetCells(1, i + 1, QString::number(mine[i].Finger));
        sgDigitais->SetCells(2, i + 1, QString::number(mine[i].Sample));
    }
    // The user number is kept in the grid but not shown.
    sgDigitais->SetColWidths(0, 0);
    sgDigitais->SetColWidths(1, 60);
    sgDigitais->SetColWidths(2, 60);
}

void TCadFuncionariosF::btnListarDigitaisClick(TObject*)
{
    // Disabled while the list is read and enabled again at the end. ShowLinks also runs this on
    // each move, with no click involved.
    btnListarDigitais->SetEnabled(false);
    // With no row the employee is 0, so the listing still runs and the grid is refreshed instead
    // of keeping the previous employee's samples.
    const int employee = tbFuncionario->Active() && !tbFuncionario->IsEmpty()
                             ? tbFuncionario->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->AsInteger()
                             : 0;
    // A failed listing says nothing: the lists show what could be read.
    Fingerprints().Load(employee, digitais_);
    ShowDigitais();
    btnListarDigitais->SetEnabled(true);
}

void TCadFuncionariosF::btnCadastrarDigitaisClick(TObject*)
{
    btnCadastrarDigitais->SetEnabled(false);
    // A row being inserted already has a code but is not in the table yet, so it does not count as
    // saved. Enrol receives that answer and returns the text to show, if any.
    const bool saved = tbFuncionario->Active() && tbFuncionario->State() != dsInsert &&
                       !tbFuncionario->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->IsNull();
    const int employee = saved ? tbFuncionario->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->AsInteger() : 0;
    const QString message = Fingerprints().Enrol(employee, saved, digitais_);
    ShowDigitais();
    if (!message.isEmpty()) MessageDlg(message, mtInformation, {mbOK});
    btnCadastrarDigitais->SetEnabled(true);
}

void TCadFuncionariosF::btnRemoverDigitalClick(TObject*)
{
    const int row = sgDigitais->Row();
    // Row 0 holds the titles, and a row past the list has no sample, so neither removes anything.
    if (row < 1 || row > int(digitais_.Employee.size())) return;
    // Row 1 is element 0. The sample is copied out because the list it came from is passed to
    // Remove in the same call.
    const FuncionariosDigitais::TSample sample = digitais_.Employee[row - 1];
    const QString message = Fingerprints().Remove(sample.User, sample, digitais_);
    ShowDigitais();
    MessageDlg(message, mtInformation, {mbOK});
}
