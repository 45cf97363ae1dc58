/*
 * Looks up fuel products in cad_anp by phonetic name or part of the code and hands the picked row
 * to the caller. The rules functions build the statement and its two patterns, Search binds and
 * opens them, and the data source event keeps the label in step with the current row.
 * TakeCurrentRow copies that row into the result fields, which Opening resets beforehand.
 */
#include "catalog/cadBuscaANPU.h"

#include "catalog/CatalogLike.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"

TcadBuscaANPF* cadBuscaANPF = nullptr;

namespace cadBuscaANPRules {

// One pair of brackets holds both LIKE conditions, so another condition can be added with AND.
// ORDER BY 2 counts through select *, so the column order of cad_anp decides the sort.
QStringList SearchLines()
{
    // The key is cut to 93 characters rather than cast: a cast of a longer key would fail.
    return {QStringLiteral("select * from cad_anp"),
            QStringLiteral(
                "where (substring(soundexptbr(upper(cad_anp.anp_produto)) from 1 for 93) LIKE :pFonetico ESCAPE '\\'"),
            QStringLiteral("OR cast(cad_anp.anp_codigo as varchar(95)) LIKE :pCodigo ESCAPE '\\')"),
            QStringLiteral("ORDER BY 2")};
}

QString PhoneticPattern(const QString& text)
{
    // Signs alone give no key; they must not turn into "every name".
    const QString key = FuncoesU::PhoneticKey(text.toUpper());
    if (key.isEmpty() && !text.trimmed().isEmpty()) return QString();
    // The cut comes before the escaping, so it cannot part an escape sign from the character it
    // protects.
    return QLatin1Char('%') + catalog::LikeEscaped(FuncoesU::PhoneticKey(text.toUpper()).left(93)) + QLatin1Char('%');
}

QString CodePattern(const QString& text)
{
    // "123" becomes "%123%"; before escaping, 93 characters and two wildcards make the 95 of the
    // cast in the statement.
    return QLatin1Char('%') + catalog::LikeEscaped(text.left(93)) + QLatin1Char('%');
}

} // namespace cadBuscaANPRules

TcadBuscaANPF::TcadBuscaANPF(QWidget* owner, TDatabase* db) : TPesquisaLookupForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadBuscaANPF"));
    SetCaption(QStringLiteral("Busca de produtos na tabela ANP"));
    SetClientSize(640, 420);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    cadBuscaANPF = this;

    qryANP = new TQuery(db_);
    dsANP = new TDataSource(qryANP);

    MakePesquisa(QStringLiteral("Pesquisa:"), {8, 12, 70, 18}, 60, {80, 8, 552, 24});
    grdANP = lookup::MakeList(*this, QStringLiteral("grdANP"), {8, 40, 624, 340}, dsANP);
    grdANP->AddColumn(QStringLiteral("ANP_CODIGO"), QStringLiteral("Código"), 90);
    grdANP->AddColumn(QStringLiteral("ANP_PRODUTO"), QStringLiteral("Descrição"), 500);
    lblProduto = new TLabel(this);
    lblProduto->SetName(QStringLiteral("lblProduto"));
    lblProduto->SetBounds(8, 388, 624, 24);
    tmBusca = lookup::MakeWait(*this);

    WireLookup(*edtPesquisa, *grdANP, *tmBusca,
               {.Keep = lookup::TKeepEnter::InBox, .F2ToBox = true, .DoubleClickTakes = true});
    dsANP->OnDataChange = [this](TDataSource*, TField* f) { dsANPDataChange(f); };
    DoCreate();
}

TcadBuscaANPF::~TcadBuscaANPF()
{
    // A form created later may have taken over the global pointer, so only the form it still
    // points to clears it.
    if (cadBuscaANPF == this) cadBuscaANPF = nullptr;
    delete dsANP;
    delete qryANP;
}

void TcadBuscaANPF::SetSearchText(const QString& text) { edtPesquisa->SetText(text.toUpper().left(60)); }

void TcadBuscaANPF::Opening()
{
    Chosen = false;
    AnpCode = -1;
    AnpProduct.clear();
}

void TcadBuscaANPF::Search()
{
    const QString text = edtPesquisa->Text();
    qryANP->Close();
    qryANP->SQL.Clear();
    for (const QString& line : cadBuscaANPRules::SearchLines()) qryANP->SQL.Add(line);
    qryANP->ParamByName(QStringLiteral("pFonetico")).SetAsString(cadBuscaANPRules::PhoneticPattern(text));
    qryANP->ParamByName(QStringLiteral("pCodigo")).SetAsString(cadBuscaANPRules::CodePattern(text));
    qryANP->Open();
    // The handler ignores its argument, so a direct call refreshes the label for the newly opened
    // result.
    dsANPDataChange(nullptr);
}

void TcadBuscaANPF::dsANPDataChange(TField*)
{
    lblProduto->SetCaption(lookup::CurrentText(*qryANP, QStringLiteral("ANP_PRODUTO")));
}

// An empty list also closes with mrOk, with code -1 and Chosen still false from Opening, so
// callers must test Chosen rather than the modal result.
void TcadBuscaANPF::TakeCurrentRow()
{
    if (qryANP->Active() && !qryANP->IsEmpty()) {
        AnpCode = qryANP->FieldByName(QStringLiteral("ANP_CODIGO"))->AsInteger();
        AnpProduct = qryANP->FieldByName(QStringLiteral("ANP_PRODUTO"))->AsString();
        Chosen = true;
    } else {
        AnpCode = -1;
        AnpProduct.clear();
    }
    CloseWith(mrOk);
}
