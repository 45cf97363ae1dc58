#include "catalog/cadBuscaNCMU.h"

#include "catalog/CatalogLike.h"
#include "catalog/cadProdutosBasicoU.h"
#include "core/DadosU.h"
#include "core/LookupKeys.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

TcadBuscaNCMF* cadBuscaNCMF = nullptr;

namespace cadBuscaNCMRules {

QStringList SearchLines(const QString& text)
{
    QStringList l;
    l << QStringLiteral("select cad_ncm.ncm_codigo,cad_ncm.ncm_extipi,cad_ncm.ncm_descricao,")
      << QStringLiteral("case when ncm_sbst=1 then 'SIM' else 'NÃO' end as ncm_sbst,")
      << QStringLiteral(
             "upper(cast(substring(cad_ncm.ncm_descricao from 1 for 254) as varchar(254))) as ncm_descricao_lista")
      << QStringLiteral("from cad_ncm");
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
    if (text.trimmed().size() == 1) return catalog::LikeEscaped(text.left(9)) + QLatin1Char('%');
    return QLatin1Char('%') + catalog::LikeEscaped(text.left(8)) + QLatin1Char('%');
}

} // namespace cadBuscaNCMRules

void ShowNcmSubstitution(TLabel* caption, bool substitution)
{
    if (!caption) return;
    caption->SetCaption(substitution ? QStringLiteral("NCM com subst.") : QStringLiteral("NCM sem subst."));
    caption->Font().SetStyle(substitution ? TFontStyles(fsBold) : TFontStyles(fsStrikeOut));
}

TcadBuscaNCMF::TcadBuscaNCMF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadBuscaNCMF"));
    SetCaption(QStringLiteral("Busca NCM"));
    SetClientSize(820, 480);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    cadBuscaNCMF = this;
    if (CadProdutosBasicoF) SubstitutionCaption = CadProdutosBasicoF->lblNcmSubst;

    qryNCM = new TQuery(db_);
    dsNCM = new TDataSource(qryNCM);

    lblPesquisa = new TLabel(this);
    lblPesquisa->SetCaption(QStringLiteral("F2 - Pesquisa:"));
    lblPesquisa->SetBounds(8, 12, 100, 18);
    edtPesquisa = new TEdit(this);
    edtPesquisa->SetName(QStringLiteral("edtPesquisa"));
    edtPesquisa->SetCharCase(ecUpperCase);
    edtPesquisa->SetMaxLength(200);
    edtPesquisa->SetBounds(110, 8, 702, 24);
    grdNCM = new TDBGrid(this);
    grdNCM->SetName(QStringLiteral("grdNCM"));
    grdNCM->SetBounds(8, 40, 804, 380);
    grdNCM->SetDataSource(dsNCM);
    grdNCM->AddColumn(QStringLiteral("NCM_CODIGO"), QStringLiteral("NCM"), 90);
    grdNCM->AddColumn(QStringLiteral("NCM_EXTIPI"), QStringLiteral("EXTIPI"), 60);
    grdNCM->AddColumn(QStringLiteral("NCM_DESCRICAO_LISTA"), QStringLiteral("Descrição"), 540);
    grdNCM->AddColumn(QStringLiteral("NCM_SBST"), QStringLiteral("Com Subst."), 80);
    grdNCM->SetReadOnly(true);
    grdNCM->SetOptions((grdNCM->Options() | dgRowSelect) & ~dgEditing);
    lblDescricao = new TLabel(this);
    lblDescricao->SetName(QStringLiteral("lblDescricao"));
    lblDescricao->SetWordWrap(true);
    lblDescricao->SetBounds(8, 426, 804, 48);
    tmBusca = new TTimer(this);
    tmBusca->SetEnabled(false);
    tmBusca->SetInterval(300);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    edtPesquisa->OnChange = [this](TObject* s) { edtPesquisaChange(s); };
    edtPesquisa->OnEnter = [this](TObject* s) { edtPesquisaEnter(s); };
    edtPesquisa->OnExit = [this](TObject* s) { edtPesquisaExit(s); };
    edtPesquisa->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { edtPesquisaKeyDown(s, k, sh); };
    grdNCM->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { grdNCMKeyDown(s, k, sh); };
    tmBusca->OnTimer = [this](TObject* s) { tmBuscaTimer(s); };
    dsNCM->OnDataChange = [this](TDataSource*, TField* f) { dsNCMDataChange(f); };
    DoCreate();
}

TcadBuscaNCMF::~TcadBuscaNCMF()
{
    if (dadosF) dadosF->KeepEnterKey = false;
    if (cadBuscaNCMF == this) cadBuscaNCMF = nullptr;
    delete dsNCM;
    delete qryNCM;
}

void TcadBuscaNCMF::SetSearchText(const QString& text) { edtPesquisa->SetText(text.toUpper().left(200)); }

void TcadBuscaNCMF::FormShow(TObject*)
{
    Chosen = false;
    Search();
    edtPesquisa->SetFocus();
}

void TcadBuscaNCMF::FormClose(TObject*, TCloseAction&)
{
    tmBusca->SetEnabled(false);
    if (dadosF) dadosF->KeepEnterKey = false;
}

void TcadBuscaNCMF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_F2) {
        Key = 0;
        edtPesquisa->SetFocus();
    }
}

void TcadBuscaNCMF::edtPesquisaChange(TObject*) { lookup::SearchTextChanged(*edtPesquisa, *tmBusca); }

void TcadBuscaNCMF::edtPesquisaEnter(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = true;
    if (CaretPos > 0) {
        edtPesquisa->SetSelStart(std::min<int>(CaretPos, edtPesquisa->Text().size()));
        CaretPos = 0;
    } else {
        lookup::CaretToEnd(*edtPesquisa);
    }
}

void TcadBuscaNCMF::edtPesquisaExit(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = false;
}

void TcadBuscaNCMF::edtPesquisaKeyDown(TObject*, Word& Key, TShiftState)
{
    lookup::SearchBoxKey(Key, *this, *grdNCM, lookup::TToList::DownNextEnter);
}

void TcadBuscaNCMF::grdNCMKeyDown(TObject*, Word& Key, TShiftState)
{
    lookup::ListKey(Key, *edtPesquisa, [this] { TakeCurrentRow(); });
}

void TcadBuscaNCMF::tmBuscaTimer(TObject*)
{
    tmBusca->SetEnabled(false);
    Search();
}

void TcadBuscaNCMF::Search()
{
    const QString text = edtPesquisa->Text();
    qryNCM->Close();
    qryNCM->SQL.Clear();
    for (const QString& line : cadBuscaNCMRules::SearchLines(text)) qryNCM->SQL.Add(line);
    if (!text.trimmed().isEmpty()) {
        qryNCM->ParamByName(QStringLiteral("pDesc")).SetAsString(cadBuscaNCMRules::DescriptionPattern(text));
        qryNCM->ParamByName(QStringLiteral("pDoc")).SetAsString(cadBuscaNCMRules::CodePattern(text));
    }
    qryNCM->Open();
    dsNCMDataChange(nullptr);
}

void TcadBuscaNCMF::dsNCMDataChange(TField*)
{
    lblDescricao->SetCaption(qryNCM->Active() && !qryNCM->IsEmpty()
                                 ? qryNCM->FieldByName(QStringLiteral("NCM_DESCRICAO"))->AsString()
                                 : QString());
}

void TcadBuscaNCMF::TakeCurrentRow()
{
    Chosen = true;
    if (qryNCM->Active() && !qryNCM->IsEmpty()) {
        NcmCode = qryNCM->FieldByName(QStringLiteral("NCM_CODIGO"))->AsString();
        ExTipi = qryNCM->FieldByName(QStringLiteral("NCM_EXTIPI"))->AsString();
        Description = qryNCM->FieldByName(QStringLiteral("NCM_DESCRICAO"))->AsString();
        HasCode = std::any_of(NcmCode.begin(), NcmCode.end(), [](QChar c) { return c.isDigit(); });
        ShowNcmSubstitution(SubstitutionCaption,
                            qryNCM->FieldByName(QStringLiteral("NCM_SBST"))->AsString() == QStringLiteral("SIM"));
    } else {
        NcmCode = QStringLiteral("-1");
        ExTipi.clear();
        Description.clear();
        HasCode = false;
    }
    SetModalResult(mrOk);
    Close();
}
