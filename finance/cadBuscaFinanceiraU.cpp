#include "finance/cadBuscaFinanceiraU.h"

#include "catalog/CatalogLike.h"
#include "catalog/cadDepartamentoU.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/cadEmpresaU.h"
#include "finance/cadSetoresU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace {

void KeepEnter(bool on)
{
    if (dadosF) dadosF->KeepEnterKey = on;
}

} // namespace

TcadBuscaFinanceiraF::TcadBuscaFinanceiraF(QWidget* owner, TDatabase* db, const QString& caption)
    : TForm(owner), db_(db ? db : dadosF->Dados)
{
    SetCaption(caption);
    SetClientSize(560, 400);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    qryBusca = new TQuery(db_);
    dsBusca = new TDataSource(qryBusca);

    auto* label = new TLabel(this);
    label->SetCaption(QStringLiteral("Pesquisa:"));
    label->SetBounds(8, 12, 70, 18);
    FlatEdit8 = new TEdit(this);
    FlatEdit8->SetName(QStringLiteral("FlatEdit8"));
    FlatEdit8->SetCharCase(ecUpperCase);
    FlatEdit8->SetAutoSelect(false);
    FlatEdit8->SetBounds(80, 8, 360, 26);
    btnNovo = new TButton(this);
    btnNovo->SetName(QStringLiteral("btnNovo"));
    btnNovo->SetCaption(QStringLiteral("NOVO"));
    btnNovo->SetBounds(450, 6, 102, 30);
    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(8, 44, 544, 314);
    suiDBGrid1->SetDataSource(dsBusca);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);
    lblNome = new TLabel(this);
    lblNome->SetName(QStringLiteral("lblNome"));
    lblNome->SetAutoSize(false);
    lblNome->SetBounds(8, 366, 544, 22);
    lblNome->Font().SetBold(true);
    Timer1 = new TTimer(this);
    Timer1->SetEnabled(false);
    Timer1->SetInterval(300);

    OnShow = [this](TObject*) { FormShow(); };
    OnClose = [this](TObject*, TCloseAction&) {
        Timer1->SetEnabled(false);
        KeepEnter(false);
    };
    OnKeyDown = [this](TObject*, Word& k, TShiftState) { FormKeyDown(k); };
    FlatEdit8->OnChange = [this](TObject*) { FlatEdit8Change(); };
    FlatEdit8->OnEnter = [this](TObject*) { FlatEdit8->SetSelStart(int(FlatEdit8->Text().size())); };
    FlatEdit8->OnKeyDown = [this](TObject*, Word& k, TShiftState) { FlatEdit8KeyDown(k); };
    suiDBGrid1->OnKeyDown = [this](TObject*, Word& k, TShiftState) { suiDBGrid1KeyDown(k); };
    suiDBGrid1->OnDblClick = [this](TObject*) { EscolheAtual(); };
    btnNovo->OnClick = [this](TObject*) { btnNovoClick(); };
    Timer1->OnTimer = [this](TObject*) {
        Timer1->SetEnabled(false);
        Pesquisa();
    };
    qryBusca->AfterScroll = [this](TDataSet*) { MostraNome(); };
}

TcadBuscaFinanceiraF::~TcadBuscaFinanceiraF()
{
    KeepEnter(false);
    delete dsBusca;
    delete qryBusca;
}

void TcadBuscaFinanceiraF::AddColumns(const QString& codeTitle, const QString& nameTitle)
{
    suiDBGrid1->AddColumn(CampoCodigo(), codeTitle, 70);
    suiDBGrid1->AddColumn(CampoNome(), nameTitle, 440);
}

void TcadBuscaFinanceiraF::FormShow()
{
    Escolhe(-1, QString());
    KeepEnter(true);
    Pesquisa();
    FlatEdit8->SetFocus();
}

void TcadBuscaFinanceiraF::Pesquisa()
{
    qryBusca->Close();
    qryBusca->SQL.Clear();
    MontaBusca(FlatEdit8->Text().trimmed());
    qryBusca->Open();
    MostraNome();
}

void TcadBuscaFinanceiraF::MostraNome()
{
    lblNome->SetCaption(qryBusca->Active() && !qryBusca->IsEmpty() ? qryBusca->FieldByName(CampoNome())->AsString()
                                                                   : QString());
}

void TcadBuscaFinanceiraF::EscolheAtual()
{
    if (qryBusca->Active() && !qryBusca->IsEmpty()) {
        Escolhe(qryBusca->FieldByName(CampoCodigo())->AsInteger(), qryBusca->FieldByName(CampoNome())->AsString());
        SetModalResult(mrOk);
    } else {
        Escolhe(-1, QString());
        SetModalResult(mrCancel);
    }
    Close();
}

void TcadBuscaFinanceiraF::FormKeyDown(Word& key)
{
    if (key != VK_F2) return;
    key = 0;
    FlatEdit8->SetFocus();
}

void TcadBuscaFinanceiraF::FlatEdit8Change()
{
    if (FlatEdit8->Text() == QLatin1String(" ")) {
        FlatEdit8->SetText(QString());
        return;
    }
    Timer1->SetEnabled(false);
    Timer1->SetEnabled(true);
}

void TcadBuscaFinanceiraF::FlatEdit8KeyDown(Word& key)
{
    if (key == VK_ESCAPE) {
        key = 0;
        Escolhe(-1, QString());
        SetModalResult(mrCancel);
        Close();
    } else if (key == VK_DOWN) {
        key = 0;
        suiDBGrid1->SetFocus();
    }
}

void TcadBuscaFinanceiraF::suiDBGrid1KeyDown(Word& key)
{
    if (key == VK_RETURN) {
        key = 0;
        EscolheAtual();
    } else if (key == VK_ESCAPE) {
        key = 0;
        FlatEdit8->SetFocus();
    }
}

void TcadBuscaFinanceiraF::btnNovoClick()
{
    KeepEnter(false);
    const bool reload = AbreCadastro();
    KeepEnter(true);
    if (reload) Pesquisa();
    FlatEdit8->SetFocus();
}

// Account groups ------------------------------------------------------------------------------

TcadBuscaGrupoF::TcadBuscaGrupoF(QWidget* owner, TDatabase* db)
    : TcadBuscaFinanceiraF(owner, db, QStringLiteral("Busca Grupos"))
{
    setObjectName(QStringLiteral("cadBuscaGrupoF"));
    FlatEdit8->SetMaxLength(60);
    AddColumns(QStringLiteral("Código"), QStringLiteral("Grupo"));
    DoCreate();
}

QString TcadBuscaGrupoF::CampoCodigo() const { return QStringLiteral("CODIGO_GRUPO"); }
QString TcadBuscaGrupoF::CampoNome() const { return QStringLiteral("GRUPO"); }

// The system's own groups (below 0) are never listed; the digits of the text also find a group
// by its code.
void TcadBuscaGrupoF::MontaBusca(const QString& text)
{
    qryBusca->SQL.Add(QStringLiteral("select setores.cod_setor as codigo_grupo,setores.setor as grupo from setores"));
    if (text.isEmpty()) {
        qryBusca->SQL.Add(QStringLiteral("where (setores.cod_setor>=0)"));
    } else {
        const QString digits = FuncoesU::OnlyDigits(text).left(9);
        qryBusca->SQL.Add(QStringLiteral("where (((cast((setores.setor) as varchar(62)) LIKE :pTexto escape '\\')"));
        if (!digits.isEmpty()) qryBusca->SQL.Add(QStringLiteral("or(setores.cod_setor=:pCodigo)"));
        qryBusca->SQL.Add(QStringLiteral(")and setores.cod_setor>=0)"));
        qryBusca->ParamByName(QStringLiteral("pTexto"))
            .SetAsString(QLatin1Char('%') + catalog::LikeEscaped(text.left(60)) + QLatin1Char('%'));
        if (!digits.isEmpty()) qryBusca->ParamByName(QStringLiteral("pCodigo")).SetAsInteger(digits.toInt());
    }
    qryBusca->SQL.Add(QStringLiteral("order by 2"));
}

bool TcadBuscaGrupoF::AbreCadastro()
{
    TcadSetoresF form(nullptr, db_);
    form.ShowModal();
    return true;
}

void TcadBuscaGrupoF::Escolhe(int code, const QString& name)
{
    GroupCode = code;
    GroupName = name;
}

// Departments -----------------------------------------------------------------------------------

TcadBuscaDepartamentoF::TcadBuscaDepartamentoF(QWidget* owner, TDatabase* db)
    : TcadBuscaFinanceiraF(owner, db, QStringLiteral("Busca Departamentos"))
{
    setObjectName(QStringLiteral("cadBuscaDepartamentoF"));
    FlatEdit8->SetMaxLength(98);
    AddColumns(QStringLiteral("Código"), QStringLiteral("Departamento"));
    DoCreate();
}

QString TcadBuscaDepartamentoF::CampoCodigo() const { return QStringLiteral("COD_DEPARTAMENTO"); }
QString TcadBuscaDepartamentoF::CampoNome() const { return QStringLiteral("DEPARTAMENTO"); }

// Accents and case aside: ÁGUA and AGUA find the same departments.
void TcadBuscaDepartamentoF::MontaBusca(const QString& text)
{
    qryBusca->SQL.Add(QStringLiteral("select departamentos.cod_departamento,departamentos.departamento"));
    qryBusca->SQL.Add(QStringLiteral("from departamentos"));
    if (!text.isEmpty())
        qryBusca->SQL.Add(QStringLiteral("where (cast(udf_CollateBr(departamentos.departamento) as varchar(100)) LIKE "
                                         "udf_CollateBr(:pTexto) escape '\\')"));
    qryBusca->SQL.Add(QStringLiteral("order by 2"));
    if (!text.isEmpty())
        qryBusca->ParamByName(QStringLiteral("pTexto"))
            .SetAsString(QLatin1Char('%') + catalog::LikeEscaped(text.left(98)) + QLatin1Char('%'));
}

// The list stays as it is until the search text changes.
bool TcadBuscaDepartamentoF::AbreCadastro()
{
    TcadDepartamentosF form(nullptr, db_);
    form.ShowModal();
    return false;
}

void TcadBuscaDepartamentoF::Escolhe(int code, const QString& name)
{
    DepartmentCode = code;
    DepartmentName = name;
}

// Companies ---------------------------------------------------------------------------------------

TcadBuscaEmpresaF::TcadBuscaEmpresaF(QWidget* owner, TDatabase* db)
    : TcadBuscaFinanceiraF(owner, db, QStringLiteral("Busca Empresas"))
{
    setObjectName(QStringLiteral("cadBuscaEmpresaF"));
    FlatEdit8->SetMaxLength(60);
    AddColumns(QStringLiteral("Código"), QStringLiteral("Fantasia"));
    suiDBGrid1->AddColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social"), 220);
    suiDBGrid1->AddColumn(QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), 130);
    suiDBGrid1->AddColumn(QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 160);
    suiDBGrid1->Columns(1)->SetWidth(220);
    DoCreate();
}

QString TcadBuscaEmpresaF::CampoCodigo() const { return QStringLiteral("COD_EMPRESA"); }
QString TcadBuscaEmpresaF::CampoNome() const { return QStringLiteral("FANTASIA"); }

// The digits of the text also find a company by its code.
void TcadBuscaEmpresaF::MontaBusca(const QString& text)
{
    qryBusca->SQL.Add(QStringLiteral(
        "select empresa.cod_empresa,empresa.cnpj,empresa.ie,empresa.cidade||'/'||empresa.estado as cidade,"));
    qryBusca->SQL.Add(QStringLiteral("empresa.fantasia,empresa.razao_social"));
    qryBusca->SQL.Add(QStringLiteral("from empresa"));
    const QString digits = FuncoesU::OnlyDigits(text).left(9);
    if (!text.isEmpty()) {
        qryBusca->SQL.Add(QStringLiteral(
            "where ((empresa.fantasia LIKE :pTexto escape '\\') or (empresa.razao_social LIKE :pTexto2 escape '\\')"));
        if (!digits.isEmpty()) qryBusca->SQL.Add(QStringLiteral("or (empresa.cod_empresa=:pCodigo)"));
        qryBusca->SQL.Add(QStringLiteral(")"));
    }
    qryBusca->SQL.Add(QStringLiteral("order by empresa.razao_social"));
    if (text.isEmpty()) return;
    const QString like = QLatin1Char('%') + catalog::LikeEscaped(text.left(60)) + QLatin1Char('%');
    qryBusca->ParamByName(QStringLiteral("pTexto")).SetAsString(like);
    qryBusca->ParamByName(QStringLiteral("pTexto2")).SetAsString(like);
    if (!digits.isEmpty()) qryBusca->ParamByName(QStringLiteral("pCodigo")).SetAsInteger(digits.toInt());
}

// The list stays as it is until the search text changes.
bool TcadBuscaEmpresaF::AbreCadastro()
{
    TCadEmpresaF form(nullptr);
    form.ShowModal();
    return false;
}

void TcadBuscaEmpresaF::Escolhe(int code, const QString& name)
{
    CompanyCode = code;
    TradeName = name;
}
