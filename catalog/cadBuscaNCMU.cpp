/*
 * Searches cad_ncm by description or code and returns the picked row through the result fields,
 * also updating a substitution label if one is set. SearchLines leaves out the condition for a
 * blank text, and Search binds the parameters under the same test, so the two must change
 * together. The label under the list shows the full description, while the list shows a shortened
 * upper-case copy. TakeCurrentRow fills the results and closes the form.
 */
#include "catalog/cadBuscaNCMU.h"

#include "catalog/CatalogLike.h"
#include "catalog/cadProdutosBasicoU.h"
#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"

TcadBuscaNCMF* cadBuscaNCMF = nullptr;

namespace cadBuscaNCMRules {

QStringList SearchLines(const QString& text)
{
    QStringList l;
    // The sorts below go by position: 1 is the code and 5 the upper-case description, so a new
    // column belongs at the end. ncm_sbst comes back as text, and a null there reads as 'NÃO'.
    l << QStringLiteral("select cad_ncm.ncm_codigo,cad_ncm.ncm_extipi,cad_ncm.ncm_descricao,")
      << QStringLiteral("case when ncm_sbst=1 then 'SIM' else 'NÃO' end as ncm_sbst,")
      << QStringLiteral(
             "upper(cast(substring(cad_ncm.ncm_descricao from 1 for 254) as varchar(254))) as ncm_descricao_lista")
      << QStringLiteral("from cad_ncm");
    // A blank text lists the whole table by code, and the statement then has no parameters at all.
    if (text.trimmed().isEmpty()) {
        l << QStringLiteral("order by 1");
        return l;
    }
    l << QStringLiteral("where ((udf_CollateBr(SUBSTRING(cad_ncm.ncm_descricao FROM 1 FOR 254))) LIKE "
                        "udf_CollateBr(:pDesc) ESCAPE '\\'")
      << QStringLiteral("OR cad_ncm.ncm_codigo LIKE :pDoc ESCAPE '\\')")
      << QStringLiteral("order by 5"); // the description as text: a memo column sorts by its storage, not its words
    return l;
}

QString DescriptionPattern(const QString& text)
{
    return QLatin1Char('%') + catalog::LikeEscaped(text.left(60)) + QLatin1Char('%');
}

QString CodePattern(const QString& text)
{
    // "8" gives "8%", the codes starting with 8, while "84" gives "%84%", the codes with 84
    // anywhere. Either way the pattern has at most ten characters before escaping.
    if (text.trimmed().size() == 1) return catalog::LikeEscaped(text.left(9)) + QLatin1Char('%');
    return QLatin1Char('%') + catalog::LikeEscaped(text.left(8)) + QLatin1Char('%');
}

} // namespace cadBuscaNCMRules

void ShowNcmSubstitution(TLabel* caption, bool substitution)
{
    // Callers may pass no label, as when the lookup runs without the product screen.
    if (!caption) return;
    caption->SetCaption(substitution ? QStringLiteral("NCM com subst.") : QStringLiteral("NCM sem subst."));
    caption->Font().SetStyle(substitution ? TFontStyles(fsBold) : TFontStyles(fsStrikeOut));
}

TcadBuscaNCMF::TcadBuscaNCMF(QWidget* owner, TDatabase* db) : TPesquisaLookupForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadBuscaNCMF"));
    SetCaption(QStringLiteral("Busca NCM"));
    SetClientSize(820, 480);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    cadBuscaNCMF = this;
    // The label belongs to the product screen and is only borrowed, so it must still exist when a
    // row is taken. A caller may set another one before showing the form.
    if (CadProdutosBasicoF) SubstitutionCaption = CadProdutosBasicoF->lblNcmSubst;

    qryNCM = new TQuery(db_);
    dsNCM = new TDataSource(qryNCM);

    MakePesquisa(QStringLiteral("F2 - Pesquisa:"), {8, 12, 100, 18}, 200, {110, 8, 702, 24});
    grdNCM = lookup::MakeList(*this, QStringLiteral("grdNCM"), {8, 40, 804, 380}, dsNCM);
    grdNCM->AddColumn(QStringLiteral("NCM_CODIGO"), QStringLiteral("NCM"), 90);
    grdNCM->AddColumn(QStringLiteral("NCM_EXTIPI"), QStringLiteral("EXTIPI"), 60);
    grdNCM->AddColumn(QStringLiteral("NCM_DESCRICAO_LISTA"), QStringLiteral("Descrição"), 540);
    grdNCM->AddColumn(QStringLiteral("NCM_SBST"), QStringLiteral("Com Subst."), 80);
    lblDescricao = new TLabel(this);
    lblDescricao->SetName(QStringLiteral("lblDescricao"));
    lblDescricao->SetWordWrap(true);
    lblDescricao->SetBounds(8, 426, 804, 48);
    tmBusca = lookup::MakeWait(*this);

    WireLookup(*edtPesquisa, *grdNCM, *tmBusca,
               {.ToList = lookup::TToList::DownNextEnter, .Keep = lookup::TKeepEnter::InBox, .F2ToBox = true});
    dsNCM->OnDataChange = [this](TDataSource*, TField* f) { dsNCMDataChange(f); };
    DoCreate();
}

TcadBuscaNCMF::~TcadBuscaNCMF()
{
    if (cadBuscaNCMF == this) cadBuscaNCMF = nullptr;
    delete dsNCM;
    delete qryNCM;
}

void TcadBuscaNCMF::SetSearchText(const QString& text) { edtPesquisa->SetText(text.toUpper().left(200)); }

void TcadBuscaNCMF::BoxEnter()
{
    // Without a given caret position the lookup's own handling applies.
    if (CaretPos <= 0) return TPesquisaLookupForm::BoxEnter();
    lookup::KeepEnter(true);
    // The position is held within the text: 5 with "ABC" puts the caret at 3. Clearing it
    // afterwards makes it count for one entry only.
    edtPesquisa->SetSelStart(std::min<int>(CaretPos, edtPesquisa->Text().size()));
    CaretPos = 0;
}

void TcadBuscaNCMF::Search()
{
    const QString text = edtPesquisa->Text();
    qryNCM->Close();
    qryNCM->SQL.Clear();
    for (const QString& line : cadBuscaNCMRules::SearchLines(text)) qryNCM->SQL.Add(line);
    // Must stay the same test as in SearchLines, since pDesc and pDoc exist only in the statement
    // for a non-blank text.
    if (!text.trimmed().isEmpty()) {
        qryNCM->ParamByName(QStringLiteral("pDesc")).SetAsString(cadBuscaNCMRules::DescriptionPattern(text));
        qryNCM->ParamByName(QStringLiteral("pDoc")).SetAsString(cadBuscaNCMRules::CodePattern(text));
    }
    qryNCM->Open();
    dsNCMDataChange(nullptr);
}

void TcadBuscaNCMF::dsNCMDataChange(TField*)
{
    lblDescricao->SetCaption(lookup::CurrentText(*qryNCM, QStringLiteral("NCM_DESCRICAO")));
}

void TcadBuscaNCMF::TakeCurrentRow()
{
    // Set even when the list is empty, so Chosen says that the choice was confirmed, not that a
    // code was found; HasCode tells that.
    Chosen = true;
    if (qryNCM->Active() && !qryNCM->IsEmpty()) {
        NcmCode = qryNCM->FieldByName(QStringLiteral("NCM_CODIGO"))->AsString();
        ExTipi = qryNCM->FieldByName(QStringLiteral("NCM_EXTIPI"))->AsString();
        Description = qryNCM->FieldByName(QStringLiteral("NCM_DESCRICAO"))->AsString();
        // A row whose code holds no digit still fills the fields, but counts as having no code.
        HasCode = std::any_of(NcmCode.begin(), NcmCode.end(), [](QChar c) { return c.isDigit(); });
        ShowNcmSubstitution(SubstitutionCaption,
                            qryNCM->FieldByName(QStringLiteral("NCM_SBST"))->AsString() == QStringLiteral("SIM"));
    } else {
        // The "-1" marks an empty result. HasCode is set by hand here, because the digit test
        // would accept this value, and the substitution label keeps its last state.
        NcmCode = QStringLiteral("-1");
        ExTipi.clear();
        Description.clear();
        HasCode = false;
    }
    CloseWith(mrOk);
}
