/*
 * Drives three modal lookups with one form class, each described by a TLista of captions, column
 * names and two functions. A search clears the query, lets the lookup's MontaBusca write the
 * statement with its parameters, and opens it. Taking a row writes its code and name through
 * pointers into the derived form's own members, where the caller reads them after the show.
 * Opening and cancelling put -1 and an empty name there, so an earlier choice is not taken for a
 * new one.
 */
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

// The code and name belong to the derived class and are not yet constructed here. Only their
// addresses may be stored: a value written now would be lost when the derived members are
// initialised.
TcadBuscaFinanceiraF::TcadBuscaFinanceiraF(QWidget* owner, TDatabase* db, const TLista& lista, int& code, QString& name)
    : TLookupForm(owner), db_(db ? db : dadosF->Dados), lista_(lista), code_(&code), name_(&name)
{
    setObjectName(QString::fromUtf8(lista.Nome));
    SetCaption(QString::fromUtf8(lista.Caption));
    SetClientSize(560, 400);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    qryBusca = new TQuery(db_);
    dsBusca = new TDataSource(qryBusca);

    FlatEdit8 = lookup::MakeSearchBox(*this, {QStringLiteral("Pesquisa:"),
                                              {8, 12, 70, 18},
                                              QStringLiteral("FlatEdit8"),
                                              lista.MaxLength,
                                              {80, 8, 360, 26},
                                              false})
                    .Box;
    btnNovo = new TButton(this);
    btnNovo->SetName(QStringLiteral("btnNovo"));
    btnNovo->SetCaption(QStringLiteral("NOVO"));
    btnNovo->SetBounds(450, 6, 102, 30);
    suiDBGrid1 = lookup::MakeList(*this, QStringLiteral("suiDBGrid1"), {8, 44, 544, 314}, dsBusca);
    suiDBGrid1->AddColumn(QString::fromUtf8(lista.CampoCodigo), QStringLiteral("Código"), 70);
    suiDBGrid1->AddColumn(QString::fromUtf8(lista.CampoNome), QString::fromUtf8(lista.TituloNome), 440);
    lblNome = new TLabel(this);
    lblNome->SetName(QStringLiteral("lblNome"));
    lblNome->SetAutoSize(false);
    lblNome->SetBounds(8, 366, 544, 22);
    lblNome->Font().SetBold(true);
    Timer1 = lookup::MakeWait(*this);

    WireLookup(*FlatEdit8, *suiDBGrid1, *Timer1,
               {.Keep = lookup::TKeepEnter::WhileOpen, .F2ToBox = true, .DoubleClickTakes = true});
    btnNovo->OnClick = [this](TObject*) { btnNovoClick(); };
    // Moving through the list updates the name below it, including moves made with the keyboard.
    qryBusca->AfterScroll = [this](TDataSet*) { MostraNome(); };
}

TcadBuscaFinanceiraF::~TcadBuscaFinanceiraF()
{
    // The data source is deleted first because it points to the query.
    delete dsBusca;
    delete qryBusca;
}

// The result is reset at each opening, so a form shown twice does not return its first choice when
// the second show takes nothing.
void TcadBuscaFinanceiraF::Opening()
{
    Escolhe(-1, QString());
    lookup::KeepEnter(true);
}

void TcadBuscaFinanceiraF::Pesquisa()
{
    qryBusca->Close();
    // MontaBusca only adds lines, so the previous statement has to be removed first.
    qryBusca->SQL.Clear();
    lista_.MontaBusca(*qryBusca, FlatEdit8->Text().trimmed());
    qryBusca->Open();
    // Called here as well as on scrolling, so that the label is also brought up to date when the
    // search finds nothing.
    MostraNome();
}

void TcadBuscaFinanceiraF::MostraNome()
{
    lblNome->SetCaption(lookup::CurrentText(*qryBusca, QString::fromUtf8(lista_.CampoNome)));
}

void TcadBuscaFinanceiraF::Escolhe(int code, const QString& name)
{
    *code_ = code;
    *name_ = name;
}

// Accepting with an empty or closed list ends like a cancel, with code -1, so the caller never
// gets mrOk without a row.
void TcadBuscaFinanceiraF::TakeCurrentRow()
{
    if (qryBusca->Active() && !qryBusca->IsEmpty()) {
        Escolhe(qryBusca->FieldByName(QString::fromUtf8(lista_.CampoCodigo))->AsInteger(),
                qryBusca->FieldByName(QString::fromUtf8(lista_.CampoNome))->AsString());
        CloseWith(mrOk);
    } else {
        Escolhe(-1, QString());
        CloseWith(mrCancel);
    }
}

void TcadBuscaFinanceiraF::btnNovoClick()
{
    // The lookup's handling of Enter is switched off while the register is open on top of it, and
    // on again once the register closes.
    lookup::KeepEnter(false);
    const bool reload = lista_.AbreCadastro(db_);
    lookup::KeepEnter(true);
    // A lookup that does not ask for a reload keeps its old rows, so a record just added appears
    // only after the next search.
    if (reload) Pesquisa();
    FlatEdit8->SetFocus();
}

namespace {

// A register shown modally on the lookup's database; `reload`: the list is read again after it.
template <class TRegister, bool reload> bool AbreCadastro(TDatabase* db)
{
    // Whether to reload is a template argument and not a parameter, so each instance fits the
    // plain function pointer in TLista.
    TRegister form(nullptr, db);
    form.ShowModal();
    return reload;
}

} // namespace

// Account groups ------------------------------------------------------------------------------

namespace {

// The system's own groups (below 0) are never listed; the digits of the text also find a group
// by its code.
void MontaBuscaGrupos(TQuery& busca, const QString& text)
{
    busca.SQL.Add(QStringLiteral("select setores.cod_setor as codigo_grupo,setores.setor as grupo from setores"));
    if (text.isEmpty()) {
        busca.SQL.Add(QStringLiteral("where (setores.cod_setor>=0)"));
    } else {
        // Nine digits at most keep the number within an int: 999999999 fits, while ten digits
        // might not.
        const QString digits = FuncoesU::OnlyDigits(text).left(9);
        // The two alternatives share one pair of brackets, closed only in front of the last
        // condition, so the code limit applies to both. The text "12 A" finds groups whose name
        // contains "12 A" as well as group 12, but a negative code is not found either way.
        busca.SQL.Add(QStringLiteral("where (((cast((setores.setor) as varchar(62)) LIKE :pTexto escape '\\')"));
        if (!digits.isEmpty()) busca.SQL.Add(QStringLiteral("or(setores.cod_setor=:pCodigo)"));
        busca.SQL.Add(QStringLiteral(")and setores.cod_setor>=0)"));
        busca.ParamByName(QStringLiteral("pTexto"))
            .SetAsString(QLatin1Char('%') + catalog::LikeEscaped(text.left(60)) + QLatin1Char('%'));
        // Bound under the same condition that added pCodigo to the statement; the parameter does
        // not exist otherwise.
        if (!digits.isEmpty()) busca.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(digits.toInt());
    }
    busca.SQL.Add(QStringLiteral("order by 2"));
}

} // namespace

TcadBuscaGrupoF::TcadBuscaGrupoF(QWidget* owner, TDatabase* db)
    : TcadBuscaFinanceiraF(owner, db,
                           {"Busca Grupos", "cadBuscaGrupoF", "CODIGO_GRUPO", "GRUPO", "Grupo", 60, MontaBuscaGrupos,
                            AbreCadastro<TcadSetoresF, true>},
                           GroupCode, GroupName)
{
    // Called here and not in the base constructor, so that GroupCode and GroupName are already
    // initialised when it runs.
    DoCreate();
}

// Departments -----------------------------------------------------------------------------------

namespace {

// Accents and case aside: ÁGUA and AGUA find the same departments.
void MontaBuscaDepartamentos(TQuery& busca, const QString& text)
{
    busca.SQL.Add(QStringLiteral("select departamentos.cod_departamento,departamentos.departamento"));
    busca.SQL.Add(QStringLiteral("from departamentos"));
    // With no text the condition is left out and every department is listed. The function is
    // applied to the column and to the parameter alike, since converting one side only would make
    // accented names miss. Digits are not tried as a code here.
    if (!text.isEmpty())
        busca.SQL.Add(QStringLiteral("where (cast(udf_CollateBr(departamentos.departamento) as varchar(100)) LIKE "
                                     "udf_CollateBr(:pTexto) escape '\\')"));
    busca.SQL.Add(QStringLiteral("order by 2"));
    if (!text.isEmpty())
        busca.ParamByName(QStringLiteral("pTexto"))
            .SetAsString(QLatin1Char('%') + catalog::LikeEscaped(text.left(98)) + QLatin1Char('%'));
}

} // namespace

// The reload argument is false: after the department register closes, the list stays as it was
// until another search.
TcadBuscaDepartamentoF::TcadBuscaDepartamentoF(QWidget* owner, TDatabase* db)
    : TcadBuscaFinanceiraF(owner, db,
                           {"Busca Departamentos", "cadBuscaDepartamentoF", "COD_DEPARTAMENTO", "DEPARTAMENTO",
                            "Departamento", 98, MontaBuscaDepartamentos, AbreCadastro<TcadDepartamentosF, false>},
                           DepartmentCode, DepartmentName)
{
    DoCreate();
}

// Companies ---------------------------------------------------------------------------------------

namespace {

// The digits of the text also find a company by its code.
void MontaBuscaEmpresas(TQuery& busca, const QString& text)
{
    // The joined text is null when either the city or the state is null, so such a company shows
    // an empty "Cidade".
    busca.SQL.Add(QStringLiteral(
        "select empresa.cod_empresa,empresa.cnpj,empresa.ie,empresa.cidade||'/'||empresa.estado as cidade,"));
    busca.SQL.Add(QStringLiteral("empresa.fantasia,empresa.razao_social"));
    busca.SQL.Add(QStringLiteral("from empresa"));
    // Digits from anywhere in the text count as a code. "LOJA 2" also finds company 2, and a CNPJ
    // such as 12.345.678/0001-90 is cut to code 123456780, since the CNPJ column itself is not
    // searched.
    const QString digits = FuncoesU::OnlyDigits(text).left(9);
    if (!text.isEmpty()) {
        busca.SQL.Add(QStringLiteral(
            "where ((empresa.fantasia LIKE :pTexto escape '\\') or (empresa.razao_social LIKE :pTexto2 escape '\\')"));
        if (!digits.isEmpty()) busca.SQL.Add(QStringLiteral("or (empresa.cod_empresa=:pCodigo)"));
        busca.SQL.Add(QStringLiteral(")"));
    }
    // Sorted by company name, although the name shown first and returned to the caller is the
    // trade name.
    busca.SQL.Add(QStringLiteral("order by empresa.razao_social"));
    // Without text the statement has no parameters, so there is nothing to bind.
    if (text.isEmpty()) return;
    const QString like = QLatin1Char('%') + catalog::LikeEscaped(text.left(60)) + QLatin1Char('%');
    busca.ParamByName(QStringLiteral("pTexto")).SetAsString(like);
    busca.ParamByName(QStringLiteral("pTexto2")).SetAsString(like);
    if (!digits.isEmpty()) busca.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(digits.toInt());
}

// The list stays as it is until the search text changes.
bool AbreEmpresas(TDatabase*)
{
    // The company register is built without a database argument, which is why the shared template
    // does not serve here and the parameter is ignored.
    TCadEmpresaF form(nullptr);
    form.ShowModal();
    return false;
}

} // namespace

TcadBuscaEmpresaF::TcadBuscaEmpresaF(QWidget* owner, TDatabase* db)
    : TcadBuscaFinanceiraF(owner, db,
                           {"Busca Empresas", "cadBuscaEmpresaF", "COD_EMPRESA", "FANTASIA", "Fantasia", 60,
                            MontaBuscaEmpresas, AbreEmpresas},
                           CompanyCode, TradeName)
{
    suiDBGrid1->AddColumn(QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão Social"), 220);
    suiDBGrid1->AddColumn(QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), 130);
    suiDBGrid1->AddColumn(QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 160);
    // Column 1 is the trade name, which the base constructor made 440 wide. It is narrowed to
    // leave room for the columns added above.
    suiDBGrid1->Columns(1)->SetWidth(220);
    DoCreate();
}
