#include "services/stays/pesqLocacaoU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace {
constexpr int kTitle = 13798993;
constexpr int kTitleChosen = 8868643;
} // namespace

TpesqLocacaoF::TpesqLocacaoF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("pesqLocacaoF"));
    SetCaption(QStringLiteral("PESQUISA LOCAÇÕES"));
    SetClientSize(760, 480);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    qryLista = new TQuery(db_);
    dsLista = new TDataSource(qryLista);

    lblPesquisa = new TLabel(this);
    lblPesquisa->SetCaption(QStringLiteral("Pesquisa:"));
    lblPesquisa->SetBounds(8, 12, 70, 18);
    edtPesquisa = new TEdit(this);
    edtPesquisa->SetName(QStringLiteral("edtPesquisa"));
    edtPesquisa->SetCharCase(ecUpperCase);
    edtPesquisa->SetBounds(80, 8, 300, 24);
    rbContenha = new TRadioButton(this);
    rbContenha->SetName(QStringLiteral("rbContenha"));
    rbContenha->SetCaption(QStringLiteral("Contenha..."));
    rbContenha->SetBounds(390, 10, 90, 20);
    rbContenha->SetChecked(true);
    rbIniciaCom = new TRadioButton(this);
    rbIniciaCom->SetName(QStringLiteral("rbIniciaCom"));
    rbIniciaCom->SetCaption(QStringLiteral("Inicia com..."));
    rbIniciaCom->SetBounds(485, 10, 95, 20);
    chkIncremental = new TCheckBox(this);
    chkIncremental->SetName(QStringLiteral("chkIncremental"));
    chkIncremental->SetCaption(QStringLiteral("Incremental"));
    chkIncremental->SetBounds(585, 10, 90, 20);
    chkIncremental->SetChecked(true);
    chkCrescente = new TCheckBox(this);
    chkCrescente->SetName(QStringLiteral("chkCrescente"));
    chkCrescente->SetCaption(QStringLiteral("Crescente"));
    chkCrescente->SetBounds(675, 10, 80, 20);
    chkCrescente->SetChecked(true);

    grdLista = new TDBGrid(this);
    grdLista->SetName(QStringLiteral("grdLista"));
    grdLista->SetBounds(8, 40, 744, 432);
    grdLista->SetDataSource(dsLista);
    grdLista->AddColumn(QStringLiteral("LOCACAO_OS"), QStringLiteral("OS"), 90);
    grdLista->AddColumn(QStringLiteral("NOME_RAZAO"), QStringLiteral("Cliente"), 437);
    grdLista->AddColumn(QStringLiteral("LOCACAO_DATA"), QStringLiteral("Data"), 90);
    grdLista->AddColumn(QStringLiteral("LOCACAO_TOTAL"), QStringLiteral("Valor"), 100);
    for (int i = 0; i < grdLista->ColumnCount(); ++i) grdLista->Columns(i)->SetTitleColor(TColor(kTitle));
    grdLista->ColumnByField(OrderColumn)->SetTitleColor(TColor(kTitleChosen));
    grdLista->SetReadOnly(true);
    grdLista->SetOptions((grdLista->Options() | dgRowSelect) & ~dgEditing);

    Timer1 = new TTimer(this);
    Timer1->SetEnabled(false);
    Timer1->SetInterval(100);
    tmLocaliza = new TTimer(this);
    tmLocaliza->SetEnabled(false);
    tmLocaliza->SetInterval(1300);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnResize = [this](TObject* s) { FormResize(s); };
    edtPesquisa->OnEnter = [this](TObject* s) { edtPesquisaEnter(s); };
    edtPesquisa->OnExit = [this](TObject* s) { edtPesquisaExit(s); };
    edtPesquisa->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { edtPesquisaKeyDown(s, k, sh); };
    for (TControl* c : std::initializer_list<TControl*>{rbContenha, rbIniciaCom, chkIncremental})
        c->OnClick = [this](TObject*) {
            RequestReload();
            edtPesquisa->SetFocus();
        };
    chkCrescente->OnClick = [this](TObject*) {
        Ordena(OrderColumn);
        grdLista->SetFocus();
    };
    grdLista->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { grdListaKeyDown(s, k, sh); };
    grdLista->OnKeyPress = [this](TObject* s, QChar& k) { grdListaKeyPress(s, k); };
    grdLista->OnDblClick = [this](TObject*) { Seleciona(); };
    grdLista->OnTitleClick = [this](TColumn* c) { grdListaTitleClick(c); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    tmLocaliza->OnTimer = [this](TObject* s) { tmLocalizaTimer(s); };
}

TpesqLocacaoF::~TpesqLocacaoF()
{
    if (dadosF) dadosF->KeepEnterKey = false;
    grdLista->SetDataSource(nullptr);
    delete dsLista;
    delete qryLista;
}

cadLocacaoRules::TSearch TpesqLocacaoF::Search() const
{
    cadLocacaoRules::TSearch s;
    s.Text = edtPesquisa->Text();
    s.Match = rbIniciaCom->Checked() ? cadLocacaoRules::TMatch::IniciaCom : cadLocacaoRules::TMatch::Contenha;
    s.OrderColumn = OrderColumn;
    s.Ascending = chkCrescente->Checked();
    return s;
}

void TpesqLocacaoF::FormShow(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = false;
    ChosenRental = 0;
    FormResize(this);
    edtPesquisa->SetFocus();
}

void TpesqLocacaoF::FormClose(TObject*, TCloseAction&)
{
    Timer1->SetEnabled(false);
    tmLocaliza->SetEnabled(false);
    if (dadosF) dadosF->KeepEnterKey = false;
}

void TpesqLocacaoF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_F2) return;
    Key = 0;
    edtPesquisa->SetFocus();
}

void TpesqLocacaoF::FormResize(TObject*)
{
    if (TColumn* c = grdLista->ColumnByField(QStringLiteral("NOME_RAZAO"))) c->SetWidth(std::max(Width() - 323, 40));
}

void TpesqLocacaoF::edtPesquisaEnter(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = true;
}

void TpesqLocacaoF::edtPesquisaExit(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = false;
}

void TpesqLocacaoF::edtPesquisaKeyDown(TObject*, Word& Key, TShiftState)
{
    const bool toList = Key == VK_DOWN || Key == VK_RETURN || Key == VK_NEXT;
    if (chkIncremental->Checked() || toList) RequestReload();
    if (toList) {
        Key = 0;
        grdLista->SetFocus();
    }
}

void TpesqLocacaoF::grdListaKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN) {
        Key = 0;
        Seleciona();
    } else if (Key == VK_BACK) {
        Key = 0;
        LocateBuffer.chop(1);
        tmLocaliza->SetEnabled(false);
        tmLocaliza->SetEnabled(true);
    }
}

void TpesqLocacaoF::grdListaKeyPress(TObject*, QChar& Key)
{
    if (!Key.isPrint()) return;
    LocateBuffer += Key;
    Key = QChar();
    tmLocaliza->SetEnabled(false);
    tmLocaliza->SetEnabled(true);
    if (!qryLista->Active() || qryLista->IsEmpty()) return;
    // A failed move leaves the list where it was.
    qryLista->Locate(OrderColumn, LocateBuffer, TLocateOptions{loCaseInsensitive, loPartialKey});
}

void TpesqLocacaoF::grdListaTitleClick(TColumn* Column)
{
    if (!Column) return;
    const QString field = Column->FieldName();
    if (field != OrderColumn)
        for (int i = 0; i < grdLista->ColumnCount(); ++i) grdLista->Columns(i)->SetTitleColor(TColor(kTitle));
    Column->SetTitleColor(TColor(kTitleChosen));
    Ordena(field);
}

void TpesqLocacaoF::Timer1Timer(TObject*)
{
    Timer1->SetEnabled(false);
    Pesquisa();
}

void TpesqLocacaoF::tmLocalizaTimer(TObject*)
{
    tmLocaliza->SetEnabled(false);
    LocateBuffer.clear();
}

void TpesqLocacaoF::RequestReload()
{
    Timer1->SetEnabled(false);
    Timer1->SetEnabled(true);
}

void TpesqLocacaoF::Pesquisa()
{
    const cadLocacaoRules::TSearch s = Search();
    qryLista->Close();
    qryLista->SQL.Clear();
    for (const QString& line : cadLocacaoRules::SearchLines(s)) qryLista->SQL.Add(line);
    cadLocacaoRules::BindSearch(*qryLista, s);
    lastSearch_ = s;
    qryLista->Open();
    if (TField* f = qryLista->FindField(QStringLiteral("LOCACAO_TOTAL")))
        f->DisplayFormat = QStringLiteral("###,###,##0.00");
}

void TpesqLocacaoF::Ordena(const QString& column)
{
    if (!cadLocacaoRules::SearchColumns().contains(column)) return;
    OrderColumn = column;
    // Only the order line changes; the filter and its values stay as they were.
    if (qryLista->SQL.Count() == 0) return;
    const bool open = qryLista->Active();
    qryLista->Close();
    qryLista->SQL.SetLine(qryLista->SQL.Count() - 1, cadLocacaoRules::OrderLine(OrderColumn, chkCrescente->Checked()));
    cadLocacaoRules::BindSearch(*qryLista, lastSearch_);
    if (open) {
        qryLista->Open();
        if (TField* f = qryLista->FindField(QStringLiteral("LOCACAO_TOTAL")))
            f->DisplayFormat = QStringLiteral("###,###,##0.00");
    }
}

void TpesqLocacaoF::Seleciona()
{
    ChosenRental = qryLista->Active() && !qryLista->IsEmpty()
                       ? qryLista->FieldByName(QStringLiteral("LOCACAO_CODIGO"))->AsInteger()
                       : -1;
    SetModalResult(mrOk);
    Close();
}
