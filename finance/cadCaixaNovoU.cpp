/*
 * Shows a user's cash register shifts, works out the money each should hold, compares it with the
 * declared amounts, and starts the closing, printing and mailing of a shift. Choosing a user fills
 * qryCaixas; the scroll step writes the row's bounds into four hidden masks, and suiButton4Click
 * turns them into five statements, fills the named boxes and asks the gate whether the count may
 * be seen. The widgets carry state too: box texts, box colours and the enabled state of
 * suiButton11 are read back by later steps. Where the list is reopened around a write, AfterScroll
 * is muted and the follow-up step run by hand. The closing and manual opening dialogs exchange
 * data through shared records that are emptied before use.
 */
#include "finance/cadCaixaNovoU.h"

#include "core/CaixaPdvMarks.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesEmail.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/Funcoes/IniFiscal.h"
#include "core/SenhaMasterU.h"
#include "core/SplashU.h"
#include "core/principalU.h"
#include "finance/cadAbrirManualU.h"
#include "finance/cadAlteraCaixaU.h"
#include "finance/cadFechamentoU.h"
#include "finance/cadMovCaixaU.h"
#include "platform/data/DBTables.h"
#include "platform/print/Printers.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RERuZuze.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "platform/win/PortNames.h"
#include "platform/win/SystemInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace R = cadCaixaNovoRules;
namespace Rel = cadCaixaNovoRelRules;

namespace {

// Shared by the boxes and the money columns of the list. RowDifference works on texts shown in
// this format, so the format is part of that calculation and not only a matter of looks.
const QString kMoney = QStringLiteral("###,###,##0.00");

// Gives a setting of the company row as trimmed text. A closed or empty query and an unknown
// column all give an empty string, so a caller comparing with "S" takes a setting that cannot be
// read as off.
QString CompanyText(const char* column)
{
    if (!dadosF || !dadosF->qryEmpresa->Active() || dadosF->qryEmpresa->IsEmpty()) return QString();
    TField* f = dadosF->qryEmpresa->FindField(QLatin1String(column));
    return f ? f->AsString().trimmed() : QString();
}

// Marca compares box colours with these same values to get their meaning back, so red and lime
// have to stay distinct from each other and from the other colours a box can take.
TColor Colour(R::TCor c)
{
    switch (c) {
    case R::TCor::Vermelho: return RGB(255, 0, 0);
    case R::TCor::AzulClaro: return RGB(174, 210, 255);
    case R::TCor::Lima: return RGB(0, 255, 0);
    case R::TCor::Nenhuma: break;
    }
    return clWindow;
}

// The confrontation rows: caption, system box, declared box, difference box.
struct TRow {
    const char* caption;
    const char *sistema, *declarado, *diferenca;
};
// One entry drives a whole confrontation line: Build creates its three boxes from the names and
// suiButton4Click fills its difference. TOTAL has to stay last, because Panel1 is sized for the
// nine rows above it.
const TRow kRows[] = {
    {"DINHEIRO", "suiEdit32", "suiEdit12", "suiEdit37"},     {"CHEQUE", "suiEdit33", "suiEdit13", "suiEdit38"},
    {"CARTÃO", "suiEdit29", "suiEdit14", "suiEdit34"},       {"PERMUTA", "suiEdit55", "suiEdit54", "suiEdit58"},
    {"DEPOS/BOLETO", "suiEdit57", "suiEdit56", "suiEdit59"}, {"M.V./ONLINE", "suiEdit40", "suiEdit28", "suiEdit45"},
    {"CONTRA VALE", "suiEdit42", "suiEdit41", "suiEdit46"},  {"V.TROCO / DEV.", "suiEdit44", "suiEdit43", "suiEdit47"},
    {"À PRAZO", "suiEdit30", "suiEdit15", "suiEdit35"},      {"TOTAL", "suiEdit31", "suiEdit23", "suiEdit36"},
};

} // namespace

// ---- Construction --------------------------------------------------------------------------------

TcadCaixaNovoF::TcadCaixaNovoF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    // Without a db argument the screen works on dadosF->Dados, so dadosF must already exist in
    // that case.
    setObjectName(QStringLiteral("cadCaixaNovoF"));
    SetCaption(QStringLiteral("Caixa"));
    SetClientSize(1010, 660);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    // The widgets and queries come before the form's handlers, since FormShow and FormPaint use
    // them without testing for null.
    Build();
    OnShow = [this](TObject* s) { FormShow(s); };
    OnPaint = [this](TObject* s) { FormPaint(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    DoCreate();
}

TcadCaixaNovoF::~TcadCaixaNovoF()
{
    // Dropped first, so that nothing done to the list from here on can start the totals step on
    // queries that are being torn down.
    qryCaixas->AfterScroll = nullptr;
    for (TQuery* q : {qryCaixas, qryValores, qryMovimento, qrySangrias, qryAprazo, qryRecConta}) q->Close();
    // The data source refers to qryCaixas, so it goes before the query does.
    delete dsCaixas;
    for (TQuery* q : {qryCaixas, qryValores, qryMovimento, qrySangrias, qryAprazo, qryRecConta}) delete q;
}

// Gives null for an unknown name. SetMoney, BoxText and Marca accept that, but suiButton4Click
// uses some results directly, so a box named there must have been created in Build.
TEdit* TcadCaixaNovoF::Box(const QString& name) const
{
    auto it = boxes_.find(name);
    return it == boxes_.end() ? nullptr : it->second;
}

// Creates a read-only amount box and files it in boxes_, the map that the report and the mail copy
// as a whole. Names have to be unique, because a second box of the same name would take the first
// one's place in the map. The position is that of the caption: top 10 puts the box itself at 26,
// with or without a caption.
TEdit* TcadCaixaNovoF::AddBox(const QString& name, const QString& caption, int left, int top, QWidget* parent)
{
    QWidget* p = parent ? parent : static_cast<QWidget*>(this);
    if (!caption.isEmpty()) {
        auto* l = new TLabel(p);
        l->SetCaption(caption);
        l->SetBounds(left, top, 110, 16);
    }
    auto* e = new TEdit(p);
    e->SetName(name);
    e->SetReadOnly(true);
    e->SetAlignment(taRightJustify);
    e->SetText(QStringLiteral("0,00"));
    e->SetBounds(left, top + 16, 110, 22);
    boxes_[name] = e;
    return e;
}

TSpeedButton* TcadCaixaNovoF::AddButton(const QString& name, const QString& caption, int left, int top)
{
    auto* b = new TSpeedButton(this);
    b->SetName(name);
    b->SetCaption(caption);
    b->SetBounds(left, top, 120, 30);
    return b;
}

void TcadCaixaNovoF::Build()
{
    auto* lu = new TLabel(this);
    lu->SetCaption(QStringLiteral("Usuário:"));
    lu->SetBounds(10, 10, 80, 18);
    suiComboBox3 = new TComboBox(this);
    suiComboBox3->SetName(QStringLiteral("suiComboBox3"));
    suiComboBox3->SetStyle(csDropDownList);
    suiComboBox3->SetBounds(10, 28, 200, 24);
    // Hidden twin of suiComboBox3: the same index holds the login there and the user code here.
    // Both lists have to be filled together and in the same order, or ChosenUser gives the wrong
    // user.
    suiComboBox5 = new TComboBox(this);
    suiComboBox5->SetName(QStringLiteral("suiComboBox5"));
    suiComboBox5->SetVisible(false);
    FlatButton8 = AddButton(QStringLiteral("FlatButton8"), QStringLiteral("LISTAR"), 220, 24);

    qryCaixas = new TQuery(db_);
    qryValores = new TQuery(db_);
    qryMovimento = new TQuery(db_);
    qrySangrias = new TQuery(db_);
    qryAprazo = new TQuery(db_);
    qryRecConta = new TQuery(db_);
    dsCaixas = new TDataSource(qryCaixas);
    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(10, 60, 470, 250);
    suiDBGrid1->SetDataSource(dsCaixas);
    suiDBGrid1->AddColumn(QStringLiteral("FECHAMENTO_ABERTURA"), QStringLiteral("Abertura"), 130);
    suiDBGrid1->AddColumn(QStringLiteral("CAIXA_NRCAIXA"), QStringLiteral("Cx."), 40);
    suiDBGrid1->AddColumn(QStringLiteral("FECHAMENTO_DATA"), QStringLiteral("Encerramento"), 130);
    suiDBGrid1->AddColumn(QStringLiteral("TOTAL"), QStringLiteral("Total"), 80);
    // This is column index 4, which FormPaint shows by number when CONTADOR_MAQUINA is "S". A
    // column inserted before it would shift that index.
    suiDBGrid1->AddColumn(QStringLiteral("FECHAMENTO_CONTADORMAQ"), QStringLiteral("Contador"), 60)->SetVisible(false);
    suiDBGrid1->AddColumn(QStringLiteral("FECHAMENTO_TROCO"), QStringLiteral("Troco"), 70);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);

    // The masks stay hidden and carry the bounds period as text: 5 and 1 hold the day and time of
    // the start, 6 and 2 those of the end. FormPaint and the scroll step write them; the list
    // statement, the totals step, the report and the mail read them.
    auto mask = [this](const char* name, int left) {
        auto* m = new TMaskEdit(this);
        m->SetName(QLatin1String(name));
        m->SetVisible(false);
        m->SetBounds(left, 0, 80, 20);
        return m;
    };
    suiMaskEdit5 = mask("suiMaskEdit5", 0);
    suiMaskEdit1 = mask("suiMaskEdit1", 0);
    suiMaskEdit6 = mask("suiMaskEdit6", 0);
    suiMaskEdit2 = mask("suiMaskEdit2", 0);

    Label15 = new TLabel(this);
    Label15->SetName(QStringLiteral("Label15"));
    Label15->SetBounds(360, 10, 200, 20);
    Label15->Font().SetBold(true);
    suiProgressBar1 = new TProgressBar(this);
    suiProgressBar1->SetBounds(10, 316, 470, 10);
    // One step for each of the five statements that suiButton4Click runs.
    suiProgressBar1->SetMax(5);
    suiDBCheckBox1 = new TCheckBox(this);
    suiDBCheckBox1->SetName(QStringLiteral("suiDBCheckBox1"));
    suiDBCheckBox1->SetCaption(QStringLiteral("Imprimir produtos vendidos fechamento"));
    suiDBCheckBox1->SetBounds(10, 332, 300, 20);
    suiButton4 = new TButton(this);
    suiButton4->SetName(QStringLiteral("suiButton4"));
    suiButton4->SetCaption(QStringLiteral("Filtrar"));
    suiButton4->SetVisible(false);

    // Buttons.
    int top = 360;
    FlatButton10 = AddButton(QStringLiteral("FlatButton10"), QStringLiteral("VER SALDO"), 10, top);
    FlatButton3 = AddButton(QStringLiteral("FlatButton3"), QStringLiteral("ENTRADA"), 135, top);
    FlatButton12 = AddButton(QStringLiteral("FlatButton12"), QStringLiteral("RETIRADA"), 260, top);
    FlatButton4 = AddButton(QStringLiteral("FlatButton4"), QStringLiteral("PAGAMENTO"), 385, top);
    top += 36;
    FlatButton11 = AddButton(QStringLiteral("FlatButton11"), QStringLiteral("ALTERAR"), 10, top);
    FlatButton6 = AddButton(QStringLiteral("FlatButton6"), QStringLiteral("FECHAMENTO"), 135, top);
    FlatButton7 = AddButton(QStringLiteral("FlatButton7"), QStringLiteral("CX. ABERTOS"), 260, top);
    FlatButton5 = AddButton(QStringLiteral("FlatButton5"), QStringLiteral("VALES"), 385, top);
    top += 36;
    FlatButton9 = AddButton(QStringLiteral("FlatButton9"), QStringLiteral("REL.TELA"), 10, top);
    FlatButton1 = AddButton(QStringLiteral("FlatButton1"), QStringLiteral("Excluir"), 135, top);
    FlatButton2 = AddButton(QStringLiteral("FlatButton2"), QStringLiteral("Abrir Manualmente"), 260, top);
    suiButton6 = new TButton(this);
    suiButton6->SetName(QStringLiteral("suiButton6"));
    suiButton6->SetCaption(QStringLiteral("DESFAZER"));
    suiButton6->SetBounds(385, top, 120, 30);
    top += 36;
    suiButton11 = new TButton(this);
    suiButton11->SetName(QStringLiteral("suiButton11"));
    suiButton11->SetCaption(QStringLiteral("IMPRIMIR"));
    suiButton11->SetBounds(10, top, 120, 30);
    // The enabled state doubles as the flag that the count may be seen, which ShowsCount reads. It
    // starts off, and the totals step decides.
    suiButton11->SetEnabled(false);

    // Sales and receipts.
    const int x0 = 500, x1 = 620, x2 = 740, x3 = 860;
    // A label of its own, because FormShow changes its caption by a company setting. For that
    // reason suiEdit62 is added at the same place without a caption.
    Label27 = new TLabel(this);
    Label27->SetName(QStringLiteral("Label27"));
    Label27->SetCaption(QStringLiteral("Mesa"));
    Label27->SetBounds(x0, 10, 110, 16);
    AddBox(QStringLiteral("suiEdit62"), QString(), x0, 10);
    AddBox(QStringLiteral("suiEdit63"), QStringLiteral("Balcão"), x1, 10);
    AddBox(QStringLiteral("suiEdit64"), QStringLiteral("Entrega"), x2, 10);
    AddBox(QStringLiteral("suiEdit65"), QStringLiteral("I-food"), x3, 10);
    AddBox(QStringLiteral("suiEdit25"), QStringLiteral("Total Bruto"), x0, 50);
    AddBox(QStringLiteral("suiEdit11"), QStringLiteral("Desc."), x1, 50);
    AddBox(QStringLiteral("suiEdit53"), QStringLiteral("Exclu."), x2, 50);
    AddBox(QStringLiteral("suiEdit19"), QStringLiteral("Total Vendas"), x3, 50);
    AddBox(QStringLiteral("suiEdit50"), QStringLiteral("Entrega Dinh."), x0, 90);
    AddBox(QStringLiteral("suiEdit66"), QStringLiteral("Ent. Outros"), x1, 90);
    AddBox(QStringLiteral("suiEdit67"), QStringLiteral("Tot Tx.Entr."), x2, 90);
    AddBox(QStringLiteral("suiEdit21"), QStringLiteral("DINHEIRO"), x0, 130);
    AddBox(QStringLiteral("suiEdit60"), QStringLiteral("TRC SOLIDÁRIO"), x1, 130);
    AddBox(QStringLiteral("suiEdit18"), QStringLiteral("DÉBITO"), x2, 130);
    AddBox(QStringLiteral("suiEdit1"), QStringLiteral("CRÉDITO"), x3, 130);
    AddBox(QStringLiteral("suiEdit17"), QStringLiteral("CRÉD.UTILIZADO"), x0, 170);
    AddBox(QStringLiteral("suiEdit27"), QStringLiteral("CHEQUE"), x1, 170);
    AddBox(QStringLiteral("suiEdit26"), QStringLiteral("À PRAZO"), x2, 170);
    AddBox(QStringLiteral("suiEdit7"), QStringLiteral("CONTRA VALE"), x3, 170);
    AddBox(QStringLiteral("suiEdit16"), QStringLiteral("MULTI V./ONLINE"), x0, 210);
    AddBox(QStringLiteral("suiEdit49"), QStringLiteral("PERMUTA"), x1, 210);
    AddBox(QStringLiteral("suiEdit51"), QStringLiteral("DEPOS/BOLETO"), x2, 210);
    AddBox(QStringLiteral("suiEdit22"), QStringLiteral("VALE TROCO/DEV"), x3, 210);
    AddBox(QStringLiteral("suiEdit3"), QStringLiteral("TOTAL RECEBIDO"), x0, 250);
    AddBox(QStringLiteral("suiEdit52"), QStringLiteral("CRED. CLI. ADIC."), x1, 250);
    AddBox(QStringLiteral("suiEdit10"), QStringLiteral("RECEB. CONTA"), x2, 250);
    AddBox(QStringLiteral("suiEdit48"), QStringLiteral("TOTAL VENDAS.."), x3, 250);
    // Cash and cheques.
    AddBox(QStringLiteral("suiEdit2"), QStringLiteral("ENTRADAS"), x0, 290);
    AddBox(QStringLiteral("suiEdit6"), QStringLiteral("TRC DIA ANTE..."), x1, 290);
    AddBox(QStringLiteral("suiEdit61"), QStringLiteral("TRC SOLIDÁRIO"), x2, 290);
    AddBox(QStringLiteral("suiEdit5"), QStringLiteral("DINHEIRO"), x3, 290);
    AddBox(QStringLiteral("suiEdit4"), QStringLiteral("RETIRADAS"), x0, 330);
    AddBox(QStringLiteral("suiEdit9"), QStringLiteral("SALD.DINHEIRO"), x1, 330);
    AddBox(QStringLiteral("suiEdit39"), QStringLiteral("CHEQUE"), x2, 330);
    AddBox(QStringLiteral("suiEdit20"), QStringLiteral("SANGRIA"), x3, 330);
    AddBox(QStringLiteral("suiEdit24"), QStringLiteral("SALDO CHEQUE"), x3, 370);
    AddBox(QStringLiteral("suiEdit8"), QString(), x0, 370)->SetVisible(false); // "Total Saídas", hidden

    // The confrontation: system and declared columns, the differences on Panel1.
    const int cy = 420;
    for (const auto& [text, left] : {std::pair{"SISTEMA", 600}, {"USUÁRIO", 720}, {"DIFERENÇA", 840}}) {
        auto* l = new TLabel(this);
        // The comparison works on identical bytes, and the caption then comes from a
        // QStringLiteral. Shown through QLatin1String, the two UTF-8 bytes of an accented letter
        // would appear as two characters.
        l->SetCaption(QLatin1String(text) == QLatin1String("USUÁRIO")     ? QStringLiteral("USUÁRIO")
                      : QLatin1String(text) == QLatin1String("DIFERENÇA") ? QStringLiteral("DIFERENÇA")
                                                                          : QStringLiteral("SISTEMA"));
        l->SetBounds(left, cy - 18, 110, 16);
    }
    Panel1 = new TPanel(this);
    Panel1->SetName(QStringLiteral("Panel1"));
    // Nine difference rows of 23 pixels each; the tenth row, the total, lies below the panel.
    Panel1->SetBounds(840, cy, 115, 9 * 23);
    int y = cy;
    for (const auto& r : kRows) {
        auto* l = new TLabel(this);
        l->SetCaption(QString::fromUtf8(r.caption));
        l->SetBounds(500, y + 3, 100, 16);
        // AddBox lowers the box by 16, so y - 16 sets it level with the row: the first row passes
        // 404 and the box lands at 420. Inside Panel1 positions count from the top of the panel,
        // so the first row passes -16 there and lands at 0, the second passes 7 and lands at 23.
        AddBox(QLatin1String(r.sistema), QString(), 600, y - 16);
        AddBox(QLatin1String(r.declarado), QString(), 720, y - 16);
        // The total's difference belongs to the form and not to Panel1, because the panel is
        // hidden for an open shift while this box goes on showing its text.
        if (QLatin1String(r.diferenca) == QLatin1String("suiEdit36"))
            AddBox(QLatin1String(r.diferenca), QString(), 840, y - 16);
        else AddBox(QLatin1String(r.diferenca), QString(), 2, y - cy - 16, Panel1);
        y += 23;
    }

    // While the user list has the focus, FormKeyDown leaves the letters to it, so that typing
    // there does not start an action.
    suiComboBox3->OnEnter = [this](TObject*) { userListFocused_ = true; };
    suiComboBox3->OnExit = [this](TObject*) { userListFocused_ = false; };
    // Enter lists the shifts of the chosen user; a changed selection alone starts nothing. The
    // focus moves to the grid first, which also gives the letter shortcuts back.
    suiComboBox3->OnKeyUp = [this](TObject*, Word& k, TShiftState) {
        if (k != VK_RETURN || loading_) return;
        suiDBGrid1->SetFocus();
        FlatButton8Click(nullptr);
    };
    qryCaixas->BeforeOpen = [this](TDataSet* d) { qryCaixasBeforeOpen(d); };
    qryCaixas->AfterScroll = [this](TDataSet* d) { qryCaixasAfterScroll(d); };
    qryCaixas->AfterOpen = [this](TDataSet*) {
        for (const char* money : {"TOTAL", "FECHAMENTO_TROCO"})
            if (TField* f = qryCaixas->FindField(QLatin1String(money))) f->DisplayFormat = kMoney;
        for (const char* when : {"FECHAMENTO_ABERTURA", "FECHAMENTO_DATA"})
            if (TField* f = qryCaixas->FindField(QLatin1String(when)))
                f->DisplayFormat = QStringLiteral("dd/mm/yyyy hh:nn:ss");
    };
    suiButton4->OnClick = [this](TObject* s) { suiButton4Click(s); };
    FlatButton8->OnClick = [this](TObject* s) { FlatButton8Click(s); };
    FlatButton1->OnClick = [this](TObject* s) { FlatButton1Click(s); };
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    FlatButton10->OnClick = [this](TObject* s) { FlatButton10Click(s); };
    suiButton6->OnClick = [this](TObject* s) { suiButton6Click(s); };
    FlatButton6->OnClick = [this](TObject* s) { FlatButton6Click(s); };
    suiButton11->OnClick = [this](TObject* s) { suiButton11Click(s); };
    FlatButton9->OnClick = [this](TObject* s) { FlatButton9Click(s); };
    FlatButton7->OnClick = [this](TObject* s) { FlatButton7Click(s); };
    // The movement screen and the change dialog work on this screen's shift.
    auto movement = [this](const QString& kind) {
        return [this, kind](TObject*) {
            if (principalF) principalF->MovementKind = kind;
            {
                // The inner block destroys the dialog before the kind is cleared and the totals
                // are computed again.
                TcadMovCaixaF form(this, db_);
                form.Kind = kind;
                if (Clock) form.Clock = Clock;
                form.ShowModal();
            }
            if (principalF) principalF->MovementKind.clear();
            suiButton4Click(nullptr);
            suiDBGrid1->SetFocus();
        };
    };
    FlatButton3->OnClick = movement(QStringLiteral("FUNDOS"));
    FlatButton12->OnClick = movement(QStringLiteral("SANGRIA"));
    FlatButton4->OnClick = movement(QStringLiteral("SANGRIA"));
    FlatButton11->OnClick = [this](TObject*) {
        {
            TcadAlteraCaixaF dialog(this, db_);
            if (qryCaixas->Active() && !qryCaixas->IsEmpty())
                dialog.ShiftOpening = qryCaixas->FieldByName(QStringLiteral("FECHAMENTO_ABERTURA"))->AsDateTime();
            dialog.ShiftUser = ChosenUser().value_or(0);
            if (Clock) dialog.Clock = Clock;
            dialog.ShowModal();
        }
        suiButton4Click(nullptr);
        suiDBGrid1->SetFocus();
    };
    FlatButton5->OnClick = [this](TObject*) {
        OpenLater(QStringLiteral("TCadFuncionariosF.Vales"), QStringLiteral("Vales"));
    };
}

// ---- Helpers -------------------------------------------------------------------------------------

rtl::TDateTime TcadCaixaNovoF::Now() const { return Clock ? Clock() : rtl::Now(); }

// Gives an empty string when the user row or the column cannot be read, so a comparison with "S"
// fails and the right counts as missing.
QString TcadCaixaNovoF::UserRight(const QString& column) const
{
    if (!dadosF || !dadosF->qryUsuarios->Active() || dadosF->qryUsuarios->IsEmpty()) return QString();
    TField* f = dadosF->qryUsuarios->FindField(column);
    return f ? f->AsString() : QString();
}

std::optional<int> TcadCaixaNovoF::ChosenUser() const
{
    const int i = suiComboBox3->ItemIndex();
    if (i <= 0 || i >= suiComboBox5->Items().Count()) return std::nullopt;
    return suiComboBox5->Items()[i].toInt();
}

void TcadCaixaNovoF::SetMoney(const QString& box, rtl::Currency value)
{
    if (TEdit* e = Box(box)) e->SetText(rtl::FormatCurr(kMoney, value));
}

QString TcadCaixaNovoF::BoxText(const QString& box) const
{
    TEdit* e = Box(box);
    return e ? e->Text() : QString();
}

void TcadCaixaNovoF::Paint(TEdit* box, R::TCor cor, bool white)
{
    // Leaves both the background and the text colour as the last painting set them.
    if (cor == R::TCor::Nenhuma) return;
    box->SetColor(Colour(cor));
    box->Font().SetColor(white ? clWhite : clBlack);
}

void TcadCaixaNovoF::ShowWait(const QString& text)
{
    // Created on first need and then kept, since one load shows several texts in turn.
    if (!splash_) splash_ = std::make_unique<TSplashF>(nullptr);
    splash_->ShowStatus(text);
}

void TcadCaixaNovoF::HideWait()
{
    if (splash_) splash_->Hide();
}

// Only while the activity log is switched on, and readable by the owner alone.
void TcadCaixaNovoF::SaveStatement(const QString& sql)
{
    if (!dadosF || !dadosF->ActivityLogOn) return;
    // One fixed file, truncated at each write: after a full load it holds the totals statement,
    // which is saved later than the list statement. Parameters appear in it by name, not by value.
    const QString path = win::MapPath(QStringLiteral("c:\\rivurudi\\busca.txt"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(sql.toUtf8());
}

void TcadCaixaNovoF::OpenLater(const QString& screenClass, const QString& caption)
{
    // A registered screen is followed by a fresh totals step; an unregistered one gives a message
    // and leaves the totals alone.
    if (principalF && PrincipalScreens::Available(screenClass)) {
        PrincipalScreens::Open(screenClass, *principalF);
        suiButton4Click(nullptr);
    } else {
        MessageDlg(QStringLiteral("A tela \"%1\" ainda não está disponível.").arg(caption), mtInformation, {mbOK});
    }
    suiDBGrid1->SetFocus();
}

// ---- Start ---------------------------------------------------------------------------------------

void TcadCaixaNovoF::FormShow(TObject*)
{
    // "Excluir" in the refused colours without the right; its click then asks the keypad.
    refusedDelete_ = UserRight(QStringLiteral("MOV_CAIXA")) != QLatin1String("S");
    FlatButton1->SetColor(FuncoesU::FlatButtonStateColors(false, !refusedDelete_).Color);
    // A value other than these, an empty one included, leaves the caption "Mesa" from Build.
    const QString mesa = CompanyText("EMPRESA_MESA");
    if (mesa == QLatin1String("C")) Label27->SetCaption(QStringLiteral("Comanda"));
    else if (mesa == QLatin1String("P")) Label27->SetCaption(QStringLiteral("Pulseira"));
    else if (mesa == QLatin1String("V") || mesa == QLatin1String("M")) Label27->SetCaption(QStringLiteral("Mesa"));
    // The first paint follows the show at once; run it here so that it never waits for one.
    FormPaint(nullptr);
}

// The one-time start of the screen; painted_ makes a later paint event return at once. The order
// matters: settings first, then the masks that qryCaixasBeforeOpen reads, then the user lists that
// ChosenUser needs, then the automatic shifts, and the list itself last.
void TcadCaixaNovoF::FormPaint(TObject*)
{
    if (painted_) return;
    painted_ = true;
    OnPaint = nullptr;
    if (dadosF) dadosF->KeepEnterKey = false;
    // Cleared at the start and set by a closing or by FormClose, so that the mark speaks of this
    // visit only. Outside the POS the marks are left untouched.
    if (!OutsidePOS) CaixaPdvMarks::Marks().RegisterClosed = false;
    GravarLerRegistro(false);
    empresa_ = R::ReadEmpresa(*db_);
    const QString comissao = CompanyText("EMPRESA_COMISSAO_PDV"), zera = CompanyText("EMPRESA_CAIXAZERAAUTOMATICO");
    suiDBGrid1->Columns(4)->SetVisible(CompanyText("CONTADOR_MAQUINA") == QLatin1String("S"));
    // This takes the raw texts, because here only an explicit "N" turns the automatic shifts off,
    // while empresa_.CaixaZeraAutomatico needs an "S". With both settings empty the time is
    // "05:00:00", yet AbreCaixa opens nothing.
    const QString t = R::DefaultBoundTime(comissao, zera);
    suiMaskEdit1->SetText(t);
    suiMaskEdit2->SetText(t);
    suiMaskEdit5->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), rtl::Date()));
    suiMaskEdit6->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), rtl::Date() + 1));

    suiComboBox3->Items().Clear();
    suiComboBox5->Items().Clear();
    suiComboBox3->Items().Add(QStringLiteral("TODOS"));
    suiComboBox5->Items().Add(QStringLiteral("TODOS"));
    ShowWait(QStringLiteral("Listando usuários..."));
    {
        TQuery q(db_);
        q.SQL.SetText(QStringLiteral("select CODIGO, LOGIN from USUARIOS where STATUS = 'ATIVO' order by LOGIN"));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            suiComboBox3->Items().Add(q.Fields(1)->AsString());
            suiComboBox5->Items().Add(q.Fields(0)->AsString());
            if (dadosF && q.Fields(0)->AsInteger() == dadosF->UserCode)
                suiComboBox3->SetItemIndex(suiComboBox3->Items().Count() - 1);
        }
    }
    if (suiComboBox3->ItemIndex() < 0) suiComboBox3->SetItemIndex(0);
    // Without the SUPERVISOR right the selection stays as made above, so the screen lists the
    // preselected entry only.
    suiComboBox3->SetEnabled(UserRight(QStringLiteral("SUPERVISOR")) == QLatin1String("S") || balanceView_);

    // While loading_ is set, FlatButton8Click does not call AbreCaixa a second time and Enter in
    // the user list does nothing. The scroll step clears it as soon as there is a row; the reset
    // at the end covers an empty list.
    loading_ = true;
    AbreCaixa();
    ShowWait(QStringLiteral("Carregando caixa..."));
    FlatButton8Click(nullptr);
    HideWait();
    // Remembered so that closing some other shift from the list does not mark the POS register as
    // closed.
    shiftAtStart_ = qryCaixas->Active() && !qryCaixas->IsEmpty()
                        ? qryCaixas->FieldByName(QStringLiteral("FECHAMENTO_CODIGO"))->AsInteger()
                        : 0;
    loading_ = false;
}

void TcadCaixaNovoF::GravarLerRegistro(bool gravar)
{
    if (gravar) return;
    const QString folder = dadosF ? dadosF->WorkingFolder() : QDir::currentPath();
    rtl::TIniFile ini(QDir(folder).filePath(QStringLiteral("config.ini")));
    // A missing file or key reads as an empty text, which is not "SIM", so the box stays unticked.
    suiDBCheckBox1->SetChecked(ini.ReadString(QStringLiteral("CONFIG"), QStringLiteral("CAIXA_ITENS"), QString()) ==
                               QLatin1String("SIM"));
}

void TcadCaixaNovoF::FormClose(TObject*, TCloseAction&)
{
    // The POS is told that its register is closed only if the selected shift is the one the screen
    // started on and the last totals step labelled it closed.
    if (dadosF) dadosF->KeepEnterKey = false;
    const int current = qryCaixas->Active() && !qryCaixas->IsEmpty()
                            ? qryCaixas->FieldByName(QStringLiteral("FECHAMENTO_CODIGO"))->AsInteger()
                            : 0;
    if (Label15->Caption() == QLatin1String("CAIXA FECHADO") && !OutsidePOS && current == shiftAtStart_)
        CaixaPdvMarks::Marks().RegisterClosed = true;
}

// ---- The list ------------------------------------------------------------------------------------

void TcadCaixaNovoF::qryCaixasBeforeOpen(TDataSet*)
{
    const auto user = ChosenUser();
    qryCaixas->SQL.SetText(R::ShiftListSql(!user));
    if (user) {
        qryCaixas->ParamByName(QStringLiteral("pUsuario")).SetAsInteger(*user);
    } else {
        const rtl::TDateTime d1 = rtl::StrToDateDef(suiMaskEdit5->Text(), rtl::Date());
        const rtl::TDateTime d2 = rtl::StrToDateDef(suiMaskEdit6->Text(), rtl::Date() + 1);
        qryCaixas->ParamByName(QStringLiteral("pData1")).SetAsDateTime(R::BoundsStart(d1, suiMaskEdit1->Text()));
        qryCaixas->ParamByName(QStringLiteral("pData2")).SetAsDateTime(R::BoundsEnd(d2, suiMaskEdit2->Text()));
    }
    SaveStatement(qryCaixas->SQL.Text());
}

void TcadCaixaNovoF::FlatButton8Click(TObject*)
{
    qryCaixas->Close();
    if (ChosenUser()) {
        qryCaixas->AfterScroll = nullptr;
        qryCaixas->Open();
        listBeginOfData_ = true;
        qryCaixas->AfterScroll = [this](TDataSet* d) { qryCaixasAfterScroll(d); };
        // At the start FormPaint has already made this call, and loading_ is still set.
        if (!loading_) AbreCaixa();
        qryCaixasAfterScroll(qryCaixas);
    } else {
        qryCaixas->Open();
        listBeginOfData_ = true;
        qryCaixasAfterScroll(qryCaixas);
    }
}

// Follows the selected row: it copies the row's bounds into the masks and has suiButton4Click
// compute the shift from them. Callers that reopened the list with the handler muted call it by
// hand.
void TcadCaixaNovoF::qryCaixasAfterScroll(TDataSet*)
{
    ShowWait(QStringLiteral("Carregando Caixa..."));
    listBeginOfData_ = qryCaixas->Bof();
    // With no row the method ends before loading_ and balanceView_ are reset, which is why
    // FormPaint and FlatButton6Click reset what they set on their own.
    if (qryCaixas->IsEmpty()) {
        FlatButton11->SetEnabled(false);
        HideWait();
        suiDBGrid1->SetFocus();
        return;
    }
    SetMoney(QStringLiteral("suiEdit6"),
             rtl::Currency(qryCaixas->FieldByName(QStringLiteral("FECHAMENTO_TROCOINICIAL"))->AsFloat()));
    TField* closing = qryCaixas->FieldByName(QStringLiteral("FECHAMENTO_DATA"));
    // A null closing date means an open shift, and ALTERAR is offered for open shifts alone.
    FlatButton11->SetEnabled(closing->IsNull());
    loading_ = false;
    const rtl::TDateTime abertura = qryCaixas->FieldByName(QStringLiteral("FECHAMENTO_ABERTURA"))->AsDateTime();
    suiMaskEdit5->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), abertura));
    suiMaskEdit1->SetText(rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), abertura));
    // The end is written without seconds because BoundsEnd adds ":59". A closing at 14:30:45
    // becomes "14:30" and the period runs to 14:30:59, so movements of the closing minute are
    // still inside it.
    if (!closing->IsNull()) {
        suiMaskEdit6->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), closing->AsDateTime()));
        suiMaskEdit2->SetText(rtl::FormatDateTime(QStringLiteral("hh:nn"), closing->AsDateTime()));
    } else if (!empresa_.CaixaZeraAutomatico) {
        suiMaskEdit6->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), Now()));
        suiMaskEdit2->SetText(rtl::FormatDateTime(QStringLiteral("hh:nn"), Now()));
    } else {
        // An open automatic shift ends on the day after its opening, at the hour when the business
        // day turns. Opened on 05/03, it gets 06/03 at 05:00:59, or at 12:00:59 with the noon day.
        suiMaskEdit6->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), abertura + 1));
        suiMaskEdit2->SetText(empresa_.ComissaoPdv ? QStringLiteral("12:00") : QStringLiteral("05:00"));
    }
    suiButton4Click(nullptr);
    // Reset after the totals step, which still hands it to the gate: the row reached by this
    // scroll is judged with the view on, the next one without it. FlatButton6Click relies on this
    // order.
    balanceView_ = false;
    HideWait();
    suiDBGrid1->SetFocus();
}

// Rereads the list without starting the totals step, so the caller has to run qryCaixasAfterScroll
// or suiButton4Click afterwards. One user's list has the newest opening first, so its first row
// gives newestShift_, which the gate uses; an empty list gives 0.
void TcadCaixaNovoF::ReopenOnFirst()
{
    qryCaixas->AfterScroll = nullptr;
    qryCaixas->Close();
    qryCaixas->Open();
    qryCaixas->First();
    listBeginOfData_ = true;
    newestShift_ = qryCaixas->IsEmpty() ? 0 : qryCaixas->FieldByName(QStringLiteral("FECHAMENTO_CODIGO"))->AsInteger();
    qryCaixas->AfterScroll = [this](TDataSet* d) { qryCaixasAfterScroll(d); };
}

// With automatic shifts and a chosen user the list is reread even when no shift was inserted,
// because ReopenOnFirst is also what sets newestShift_.
void TcadCaixaNovoF::AbreCaixa()
{
    const auto user = ChosenUser();
    if (!empresa_.CaixaZeraAutomatico || !user) return;
    R::AbreCaixa(*db_, empresa_, user, Now());
    ReopenOnFirst();
}

// ---- Actions -------------------------------------------------------------------------------------

bool TcadCaixaNovoF::AdministratorPassword()
{
    // A pass without a question leaves AuthorisingUserCode as it was; only a typed password sets
    // it. A caller that records who authorised an action has to tell the two cases apart, as
    // suiButton6Click does.
    if (UserRight(QStringLiteral("SUPERVISOR")) == QLatin1String("S") || balanceView_) return true;
    if (MessageDlg(QStringLiteral("Somente um administrador poderá desfazer. Deseja entrar como administrador?"),
                   mtConfirmation, {mbYes, mbNo}, QStringLiteral("Atenção")) != mrYes)
        return false;
    TInputDialog input;
    input.Caption = QStringLiteral("Atenção");
    input.Prompt = QStringLiteral("Senha master");
    input.PasswordChar = QLatin1Char('*');
    input.ButtonCaptions[mbOK] = QStringLiteral("&Confirmar");
    input.ButtonCaptions[mbCancel] = QStringLiteral("&Cancelar");
    if (!input.Execute()) return false;
    // The result is the code of the user the password belongs to, or a negative number when it is
    // refused.
    const int user = SenhaMaster::Verify(*db_, input.Value, SenhaMaster::TCheck{QStringLiteral("SUPERVISOR"), true});
    input.Value.clear();
    if (user < 0) {
        MessageDlg(QStringLiteral("SENHA INVÁLIDA!"), mtError, {mbOK});
        return false;
    }
    if (dadosF) dadosF->AuthorisingUserCode = user;
    return true;
}

void TcadCaixaNovoF::FlatButton10Click(TObject*)
{
    // A true result from the keypad hook means refused, so it ends the action here.
    // FlatButton1Click and FlatButton9Click read it the same way.
    if (UserRight(QStringLiteral("USUARIOS_SALDOCAIXA")) != QLatin1String("S") &&
        PrincipalHooks::Keypad()(QStringLiteral("USUARIOS_SALDOCAIXA"), QStringLiteral("VER SALDO CAIXA")))
        return;
    // Set before the totals step so that the gate sees it. It stays on afterwards until a scroll
    // step with a row ends it.
    balanceView_ = true;
    suiButton4Click(nullptr);
}

// Up to three questions come in turn: the keypad when the MOV_CAIXA right is missing, the
// confirmation, and the administrator password. The first refusal ends the action before anything
// is written. ReopenOnFirst leaves the scroll handler unfired, so the step is run by hand for the
// new first row.
void TcadCaixaNovoF::FlatButton1Click(TObject*)
{
    if (qryCaixas->IsEmpty() || qryCaixas->FieldByName(QStringLiteral("FECHAMENTO_CODIGO"))->IsNull()) return;
    if (refusedDelete_ &&
        PrincipalHooks::Keypad()(QStringLiteral("MOV_CAIXA"), QStringLiteral("EXCLUIR HISTÓRICO FECHAMENTO CAIXA")))
        return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    if (!AdministratorPassword()) return;
    R::DeleteShift(*db_, qryCaixas->FieldByName(QStringLiteral("FECHAMENTO_CODIGO"))->AsInteger());
    ReopenOnFirst();
    qryCaixasAfterScroll(qryCaixas);
}

void TcadCaixaNovoF::FlatButton2Click(TObject*)
{
    if (!AdministratorPassword()) return;
    cadCaixaNovoU::TManualOpening& opening = cadCaixaNovoU::ManualOpening();
    // The shared record is emptied first, because a Fechamento left from an earlier opening would
    // be taken for a new shift when the dialog is abandoned. Only a nonzero value afterwards makes
    // the list reload.
    opening = {};
    opening.Usuario = ChosenUser();
    const QString screen = QStringLiteral("TcadAbrirManualF");
    if (principalF && PrincipalScreens::Available(screen)) {
        PrincipalScreens::Open(screen, *principalF);
    } else {
        TcadAbrirManualF form(this, db_);
        form.ShowModal();
    }
    if (cadCaixaNovoU::ManualOpening().Fechamento != 0) {
        ReopenOnFirst();
        qryCaixasAfterScroll(qryCaixas);
    }
    suiDBGrid1->SetFocus();
}

void TcadCaixaNovoF::suiButton6Click(TObject*)
{
    if (!suiButton6->Enabled() || qryCaixas->IsEmpty()) return;
    // A supervisor, or anybody under the balance view, authorises it himself.
    const bool asks = UserRight(QStringLiteral("SUPERVISOR")) != QLatin1String("S") && !balanceView_;
    if (!AdministratorPassword()) {
        suiDBGrid1->SetFocus();
        return;
    }
    const int shift = qryCaixas->FieldByName(QStringLiteral("FECHAMENTO_CODIGO"))->AsInteger();
    const int user = dadosF ? dadosF->UserCode : 0;
    // Without a password question AuthorisingUserCode may still name whoever authorised an earlier
    // action, so the logged-on user is recorded instead. That is why asks is worked out before
    // AdministratorPassword runs.
    const int authorised = asks && dadosF ? dadosF->AuthorisingUserCode : user;
    R::UndoClosing(*db_, shift, R::ClosingStation(*db_), authorised, user);
    ReopenOnFirst();
    suiButton4Click(nullptr);
    suiDBGrid1->SetFocus();
}

// ---- The totals step -----------------------------------------------------------------------------

void TcadCaixaNovoF::suiButton4Click(TObject*)
{
    // Computes the selected shift in a fixed order: the statements, the system boxes, the gate,
    // the declared boxes, the differences. Later steps read texts that earlier ones wrote, so
    // moving a step up would make it work on the previous shift's figures.
    if (!qryCaixas->Active() || qryCaixas->IsEmpty()) return;
    const auto user = ChosenUser();
    if (!user) {
        // The summary row is reopened without its scroll handler, which would start this again.
        auto handler = qryCaixas->AfterScroll;
        qryCaixas->AfterScroll = nullptr;
        qryCaixas->Close();
        qryCaixas->Open();
        qryCaixas->AfterScroll = handler;
    }
    suiProgressBar1->SetPosition(0);
    R::TShift shift;
    shift.Codigo = qryCaixas->FieldByName(QStringLiteral("FECHAMENTO_CODIGO"))->AsInteger();
    shift.Abertura = qryCaixas->FieldByName(QStringLiteral("FECHAMENTO_ABERTURA"))->AsDateTime();
    TField* dataField = qryCaixas->FieldByName(QStringLiteral("FECHAMENTO_DATA"));
    shift.Data = dataField->IsNull() ? 0 : dataField->AsDateTime();
    const bool open = shift.Open();
    Label15->SetCaption(open ? QStringLiteral("CAIXA ABERTO") : QStringLiteral("CAIXA FECHADO"));
    suiButton6->SetEnabled(!open);

    // The closing station is looked up at each run, while the other settings come from empresa_,
    // which is read once when the screen starts.
    R::TFilter f{user, empresa_.CodConsumidor, empresa_.CodProdutoTaxa, R::ClosingStation(*db_)};
    // Two kinds of period are in use. The masks give b1 and b2 for qryMovimento, qryAprazo and
    // qryRecConta, while the totals and the withdrawals start at the exact opening. For an
    // automatic shift opened on 05/03 at 08:00 and still open, b2 is 06/03 at 05:00:59, but the
    // totals run to 06/03 at 08:00.
    const rtl::TDateTime b1 =
        R::BoundsStart(rtl::StrToDateDef(suiMaskEdit5->Text(), shift.Abertura), suiMaskEdit1->Text());
    const rtl::TDateTime b2 =
        R::BoundsEnd(rtl::StrToDateDef(suiMaskEdit6->Text(), shift.Abertura + 1), suiMaskEdit2->Text());
    // The text is set before the binding, because the parameters belong to the statement. Each
    // statement run through here has to name both pData1 and pData2.
    auto run = [&](TQuery* q, const QString& sql, rtl::TDateTime d1, rtl::TDateTime d2) {
        q->Close();
        q->SQL.SetText(sql);
        R::BindFilter(*q, f);
        q->ParamByName(QStringLiteral("pData1")).SetAsDateTime(d1);
        q->ParamByName(QStringLiteral("pData2")).SetAsDateTime(d2);
        q->Open();
        suiProgressBar1->SetPosition(suiProgressBar1->Position() + 1);
    };
    // The clock is read once, so the ends of the totals and the withdrawals and the gate's idea of
    // today agree within one run.
    const rtl::TDateTime now = Now();
    // Kept for Movimento and FlatButton7Click, which work on the period computed last.
    period1_ = b1, period2_ = b2;
    run(qryMovimento, R::MovimentoSql(f), b1, b2);
    const QString totals = R::TotalsSql(f);
    SaveStatement(totals);
    run(qryValores, totals, shift.Abertura, R::ShiftEnd(shift, empresa_.CaixaZeraAutomatico, now));
    run(qrySangrias, R::SangriasSql(f), shift.Abertura, R::WithdrawalsEnd(shift, now));
    run(qryAprazo, R::AprazoSql(f), b1, b2);
    run(qryRecConta, R::RecContaSql(f), b1, b2);

    const R::TValores v = R::ReadValores(*qryValores);
    const rtl::Currency troco(qryCaixas->FieldByName(QStringLiteral("FECHAMENTO_TROCOINICIAL"))->AsFloat());
    const R::TBoxes b = R::ComputeBoxes(v, troco);
    // DINHEIRO and SOLIDARIO each fill two boxes, one among the receipts and one in the cash
    // block, so a change to either figure has to reach both.
    const std::pair<const char*, rtl::Currency> values[] = {
        {"suiEdit62", v.MESA},
        {"suiEdit63", v.BALCAO},
        {"suiEdit64", v.ENTREGA},
        {"suiEdit65", v.IFOOD},
        {"suiEdit25", b.TotalBruto},
        {"suiEdit11", v.DESCONTOS},
        {"suiEdit53", v.EXCLUSAO},
        {"suiEdit19", b.TotalVendas},
        {"suiEdit50", v.ENTREGA_DINHEIRO},
        {"suiEdit66", b.EntregaOutros},
        {"suiEdit67", v.ENTREGA_TOT},
        {"suiEdit21", v.DINHEIRO},
        {"suiEdit60", v.SOLIDARIO},
        {"suiEdit18", v.DEBITO},
        {"suiEdit1", v.CREDITO},
        {"suiEdit17", v.CREDITOCLIENTE},
        {"suiEdit27", v.CHEQUE},
        {"suiEdit26", v.APRAZO},
        {"suiEdit7", v.CONTRAVALE},
        {"suiEdit16", v.OUTROS},
        {"suiEdit49", v.PERMUTA},
        {"suiEdit51", v.DEPOSITO},
        {"suiEdit22", v.VALETROCO},
        {"suiEdit3", b.TotalRecebido},
        {"suiEdit2", v.FUNDOS},
        {"suiEdit6", troco},
        {"suiEdit61", v.SOLIDARIO},
        {"suiEdit5", v.DINHEIRO},
        {"suiEdit4", v.SANGRIA_DINHEIRO},
        {"suiEdit9", b.SaldoDinheiro},
        {"suiEdit52", v.CREDITOADICIONADO},
        {"suiEdit10", v.RECEBIMENTOS},
        {"suiEdit48", b.TotalVendasLiquido},
        {"suiEdit20", v.SANGRIA_CHEQUE},
        {"suiEdit24", b.SaldoCheque},
        {"suiEdit8", b.TotalSaidas},
    };
    for (const auto& [box, value] : values) SetMoney(QLatin1String(box), value);
    Box(QStringLiteral("suiEdit39"))->SetText(BoxText(QStringLiteral("suiEdit27")));
    Box(QStringLiteral("suiEdit9"))->SetColor(b.SaldoDinheiroPositivo ? RGB(0, 255, 0) : RGB(255, 121, 121));
    // The system column of the confrontation.
    auto copy = [this](const char* to, const char* from) {
        Box(QLatin1String(to))->SetText(BoxText(QLatin1String(from)));
    };
    // These copies take the shown text and not the amount, so the system column cannot differ in
    // rounding from the box it repeats. The boxes copied from must therefore be filled before this
    // point.
    copy("suiEdit32", "suiEdit9");
    copy("suiEdit33", "suiEdit24");
    SetMoney(QStringLiteral("suiEdit29"), b.SistemaCartao);
    copy("suiEdit55", "suiEdit49");
    copy("suiEdit57", "suiEdit51");
    copy("suiEdit40", "suiEdit16");
    copy("suiEdit42", "suiEdit7");
    copy("suiEdit44", "suiEdit22");
    copy("suiEdit30", "suiEdit26");
    SetMoney(QStringLiteral("suiEdit31"), b.SistemaTotal);

    R::TGate gate;
    gate.SaldoCaixa = UserRight(QStringLiteral("USUARIOS_SALDOCAIXA")) == QLatin1String("S");
    gate.Supervisor = UserRight(QStringLiteral("SUPERVISOR")) == QLatin1String("S");
    gate.BalanceView = balanceView_;
    gate.FechamentoData = shift.Data;
    gate.BeginOfData = listBeginOfData_;
    // The test for 0 matters because newestShift_ is 0 after an empty list; a row whose code reads
    // as 0 would otherwise pass for the newest shift.
    gate.Newest = shift.Codigo != 0 && shift.Codigo == newestShift_;
    // The system boxes are already filled here. A closed gate has Oculta put zeros over them, and
    // turning suiButton11 off blocks the printed and the on-screen report too.
    if (!R::MayShowCount(gate, rtl::DateOf(now))) {
        suiButton11->SetEnabled(false);
        Oculta();
        return;
    }
    auto field = [this](const char* name) {
        return rtl::Currency(qryCaixas->FieldByName(QLatin1String(name))->AsFloat());
    };
    R::TDeclarado d;
    d.Dinheiro = field("FECHAMENTO_DINHEIRO"), d.Moeda = field("FECHAMENTO_MOEDA"),
    d.Cheque = field("FECHAMENTO_CHEQUE");
    d.Cartao = field("FECHAMENTO_CARTAO"), d.Aprazo = field("FECHAMENTO_APRAZO"),
    d.Deposito = field("FECHAMENTO_DEPOSITO");
    d.Boleto = field("FECHAMENTO_BOLETO"), d.Troco = field("FECHAMENTO_TROCO"), d.TrocoInicial = troco;
    if (user) {
        d.ContraVale = field("FECHAMENTO_CONTRAVALE"), d.Online = field("FECHAMENTO_ONLINE"),
        d.Permuta = field("FECHAMENTO_PERMUTA");
    }
    SetMoney(QStringLiteral("suiEdit12"), d.Dinheiro);
    SetMoney(QStringLiteral("suiEdit13"), d.Cheque);
    SetMoney(QStringLiteral("suiEdit14"), d.Cartao);
    SetMoney(QStringLiteral("suiEdit54"), d.Permuta);
    SetMoney(QStringLiteral("suiEdit56"), d.Deposito);
    SetMoney(QStringLiteral("suiEdit28"), d.Online);
    SetMoney(QStringLiteral("suiEdit41"), d.ContraVale);
    // The declared side of this row repeats the system side, so there is nothing to compare: the
    // loop below leaves suiEdit47 out and its text is fixed at "0,00".
    copy("suiEdit43", "suiEdit22");
    SetMoney(QStringLiteral("suiEdit15"), d.Aprazo);
    SetMoney(QStringLiteral("suiEdit23"), R::DeclaredTotal(d));

    // The total is calculated from the amounts themselves, while the rows below compare shown
    // texts. For an open shift the panel is hidden, though its rows are still filled behind it.
    const R::TTotal total = R::TotalRow(R::TotalDifference(d, v), open);
    TEdit* diff = Box(QStringLiteral("suiEdit36"));
    diff->SetText(total.Diferenca.Texto);
    Paint(diff, total.Diferenca.Fundo, total.Diferenca.TextoBranco);
    Panel1->SetVisible(total.PainelVisivel);
    for (const auto& r : kRows) {
        const QString name = QLatin1String(r.diferenca);
        // suiEdit36 already holds the result of TotalRow, which a row comparison would overwrite.
        if (name == QLatin1String("suiEdit36") || name == QLatin1String("suiEdit47")) continue;
        const R::TDiferenca rd = R::RowDifference(
            BoxText(QLatin1String(r.sistema)), BoxText(QLatin1String(r.declarado)), name == QLatin1String("suiEdit37"));
        Box(name)->SetText(rd.Texto);
        Paint(Box(name), rd.Fundo, rd.TextoBranco);
    }
    Box(QStringLiteral("suiEdit47"))->SetText(QStringLiteral("0,00"));
    suiButton11->SetEnabled(true);
}

void TcadCaixaNovoF::Oculta()
{
    static const QStringList keep{QStringLiteral("suiEdit27"), QStringLiteral("suiEdit39"),
                                  QStringLiteral("suiEdit20"), QStringLiteral("suiEdit24"),
                                  QStringLiteral("suiEdit54"), QStringLiteral("suiEdit56")};
    // Only texts are replaced. qryValores stays open with the real totals, and FlatButton6Click
    // still hands those to the closing dialog.
    for (auto& [name, box] : boxes_)
        if (!keep.contains(name)) box->SetText(QStringLiteral("0,00"));
    suiButton11->SetEnabled(false);
}

bool TcadCaixaNovoF::ShowsCount() const { return suiButton11->Enabled(); }

// ---- Closing -------------------------------------------------------------------------------------

Rel::TMarca TcadCaixaNovoF::Marca(const QString& box) const
{
    // Reads the meaning back from the painted colour: red gives Furo, lime gives Sobra, and
    // anything else, an unknown box included, gives Igual. The report and the mail depend on it,
    // so a colour changed in Colour or Paint changes what they say.
    TEdit* e = Box(box);
    if (!e) return Rel::TMarca::Igual;
    const TColor c = e->Color();
    if (c == Colour(R::TCor::Vermelho)) return Rel::TMarca::Furo;
    if (c == Colour(R::TCor::Lima)) return Rel::TMarca::Sobra;
    return Rel::TMarca::Igual;
}

// A closed shift is corrected only with the administrator password, asked of everyone; the
// typed text is read upper-cased.
bool TcadCaixaNovoF::CorrectionPassword()
{
    // Set before the questions, so it stays true after a refusal as well; FlatButton6Click clears
    // it at the start of each click.
    CorrectingClosedShift = true;
    if (MessageDlg(QStringLiteral("Caixa fechado! Somente um administrador poderá corrigir o fechamento. "
                                  "Deseja entrar como administrador?"),
                   mtConfirmation, {mbYes, mbNo}, QStringLiteral("Atenção")) != mrYes)
        return false;
    TInputDialog input;
    input.Caption = QStringLiteral("Atenção");
    input.Prompt = QStringLiteral("Senha master");
    input.PasswordChar = QLatin1Char('*');
    input.ButtonCaptions[mbOK] = QStringLiteral("&Confirmar");
    input.ButtonCaptions[mbCancel] = QStringLiteral("&Cancelar");
    if (!input.Execute()) return false;
    const int user =
        SenhaMaster::Verify(*db_, input.Value.toUpper(), SenhaMaster::TCheck{QStringLiteral("SUPERVISOR"), false});
    input.Value.clear();
    if (user < 0) {
        MessageDlg(QStringLiteral("SENHA INVÁLIDA!"), mtError, {mbOK});
        return false;
    }
    if (dadosF) dadosF->AuthorisingUserCode = user;
    return true;
}

// Hands the selected shift to the closing dialog through the shared ClosingForm() record and reads
// the outcome from the same record. Whatever the dialog needs has to be in it before the dialog
// opens: the proposed day, the opening, the system totals and, for a closed shift, the amounts
// declared so far.
void TcadCaixaNovoF::FlatButton6Click(TObject*)
{
    CorrectingClosedShift = false;
    // When the installation demands it, unfinished table sales stop the closing: the POS gets the
    // SalesPending mark and this whole screen closes, not just the action.
    if (dadosF && dadosF->NoOpenSales) {
        const int pending = Rel::OpenTableSales(*db_);
        if (pending > 0) {
            MessageDlg(Rel::OpenSalesMessage(pending), mtWarning, {mbOK}, QStringLiteral("Atenção"));
            if (!OutsidePOS) CaixaPdvMarks::Marks().SalesPending = true;
            Close();
            return;
        }
    }
    const QString closingForm = QStringLiteral("TcadFechamentoF");
    if (!qryCaixas->Active() || qryCaixas->IsEmpty() ||
        qryCaixas->FieldByName(QStringLiteral("FECHAMENTO_CODIGO"))->IsNull()) {
        MessageDlg(QStringLiteral("Nenhum caixa selecionado!"), mtInformation, {mbOK});
        return;
    }
    R::TShift shift;
    shift.Codigo = qryCaixas->FieldByName(QStringLiteral("FECHAMENTO_CODIGO"))->AsInteger();
    shift.Abertura = qryCaixas->FieldByName(QStringLiteral("FECHAMENTO_ABERTURA"))->AsDateTime();
    TField* closing = qryCaixas->FieldByName(QStringLiteral("FECHAMENTO_DATA"));
    shift.Data = closing->IsNull() ? 0 : closing->AsDateTime();

    cadCaixaNovoU::TClosingForm& form = cadCaixaNovoU::ClosingForm();
    // Empties what an earlier closing left behind. A Closed flag still set would make an abandoned
    // dialog look like a completed closing.
    form = {};
    form.Fechamento = shift.Codigo;
    form.FechamentoData = rtl::FormatDateTime(QStringLiteral("dd/mm/yy"),
                                              Rel::ProposedClosingDay(shift, empresa_.CaixaZeraAutomatico, Now()));
    if (!shift.Open() && !CorrectionPassword()) {
        suiDBGrid1->SetFocus();
        return;
    }
    // Only an open shift needs a provisional closing. A closed one has its own, and its declared
    // amounts are loaded further down to be corrected.
    if (shift.Open())
        form.Provisorio = Rel::ProvisionalClosing(rtl::StrToDateDef(suiMaskEdit5->Text(), shift.Abertura),
                                                  empresa_.CaixaZeraAutomatico, empresa_.ComissaoPdv, Now());
    form.AberturaData = rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), shift.Abertura);
    form.AberturaHora = rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), shift.Abertura);
    // These come from the last totals step, even when the gate kept them off the boxes.
    if (qryValores->Active() && !qryValores->IsEmpty()) form.Sistema = R::ReadValores(*qryValores);
    form.CorrectingClosedShift = CorrectingClosedShift;
    if (!shift.Open()) {
        auto field = [this](const char* name) {
            return rtl::Currency(qryCaixas->FieldByName(QLatin1String(name))->AsFloat());
        };
        R::TDeclarado& d = form.Declarado;
        d.Dinheiro = field("FECHAMENTO_DINHEIRO"), d.Moeda = field("FECHAMENTO_MOEDA"),
        d.Cheque = field("FECHAMENTO_CHEQUE");
        d.Cartao = field("FECHAMENTO_CARTAO"), d.Aprazo = field("FECHAMENTO_APRAZO"),
        d.Deposito = field("FECHAMENTO_DEPOSITO");
        d.Boleto = field("FECHAMENTO_BOLETO"), d.Troco = field("FECHAMENTO_TROCO");
        d.TrocoInicial = field("FECHAMENTO_TROCOINICIAL");
        d.ContraVale = field("FECHAMENTO_CONTRAVALE"), d.Online = field("FECHAMENTO_ONLINE");
        d.Permuta = field("FECHAMENTO_PERMUTA");
    }
    if (principalF && PrincipalScreens::Available(closingForm)) {
        PrincipalScreens::Open(closingForm, *principalF);
    } else {
        TcadFechamentoF screen(this, db_);
        if (Clock) screen.Clock = Clock;
        screen.ShowModal();
    }
    const cadCaixaNovoU::TClosingForm done = cadCaixaNovoU::ClosingForm();
    if (!done.Closed) {
        suiDBGrid1->SetFocus();
        return;
    }

    // Back on the closed shift, its count shown once.
    qryCaixas->AfterScroll = nullptr;
    qryCaixas->Close();
    qryCaixas->Open();
    // After the reopening the list has to return to the shift just closed. The handler is muted,
    // so neither the opening nor this move runs the totals step.
    qryCaixas->Locate(QStringLiteral("FECHAMENTO_CODIGO"), shift.Codigo);
    listBeginOfData_ = qryCaixas->RecNo() <= 1;
    qryCaixas->AfterScroll = [this](TDataSet* d) { qryCaixasAfterScroll(d); };
    // Turned on for the one scroll step below, which hands it to the gate. That step resets it
    // itself but returns earlier on an empty list, hence the explicit resets after it.
    balanceView_ = true;
    qryCaixasAfterScroll(qryCaixas);
    balanceView_ = false;
    loading_ = false;

    if (Label15->Caption() == QLatin1String("CAIXA FECHADO") && !OutsidePOS) {
        if (shift.Codigo == shiftAtStart_) CaixaPdvMarks::Marks().RegisterClosed = true;
        if (MessageDlg(QStringLiteral("Deseja imprimir o fechamento?"), mtInformation, {mbYes, mbNo},
                       QStringLiteral("Informação")) == mrYes)
            suiButton11Click(nullptr);
    }
    // The mail is built from the masks, the box texts and the box colours, so it has to wait until
    // the totals step has filled them for the closed shift.
    SendFollowUpMail(done.AberturaData, done.FechamentoData);
    suiDBGrid1->SetFocus();
}

// After the closing is stored: a failure is told, the closing stands.
void TcadCaixaNovoF::SendFollowUpMail(const QString& aberturaForm, const QString& fechamentoForm)
{
    if (!dadosF) return;
    Rel::TEmailInput in;
    in.Abertura = suiMaskEdit5->Text(), in.AberturaHora = suiMaskEdit1->Text();
    in.Fechamento = suiMaskEdit6->Text(), in.FechamentoHora = suiMaskEdit2->Text();
    in.AberturaForm = aberturaForm, in.FechamentoForm = fechamentoForm;
    in.ContadorMaquina = CompanyText("CONTADOR_MAQUINA") == QLatin1String("S");
    in.Contador =
        qryCaixas->IsEmpty() ? QString() : qryCaixas->FieldByName(QStringLiteral("FECHAMENTO_CONTADORMAQ"))->AsString();
    in.Usuario = suiComboBox3->Text();
    for (const auto& [name, box] : boxes_) {
        in.Caixas[name] = box->Text();
        in.Marcas[name] = Marca(name);
    }
    const auto mail = Rel::FollowUpMail(in, CompanyText("EMAIL_ACOMPANHAMENTO"), CompanyText("EMAIL_ACOMPANHAMENTO2"));
    // The connection is tested only when there is a mail to send. A function set in
    // InternetConnected takes the place of the real test.
    if (!mail || !(InternetConnected ? InternetConnected() : FuncoesU::IsInternetConnected())) return;
    const FuncoesU::TIniFiscal settings = FuncoesU::ReadIniFiscal(FuncoesU::IniFiscalPath(dadosF->WorkingFolder(), 0));
    FuncoesU::TMailMessage m;
    m.To = mail->To, m.ToName = QStringLiteral("Mirav");
    m.Cc = mail->Cc, m.CcName = QStringLiteral("Mirav");
    m.Subject = mail->Subject;
    m.Body = mail->Body;
    // The sending may outlast this screen. The callback therefore captures nothing of it, and the
    // application object is passed instead of the form.
    FuncoesU::SendMailInBackground(
        *dadosF->RERuZuze1, settings, CompanyText("FANTASIA"), m, QCoreApplication::instance(),
        [](bool ok, const QString& error) {
            if (!ok)
                MessageDlg(QStringLiteral("Fechamento gravado. Falha ao enviar o e-mail: ") + error, mtWarning, {mbOK});
        });
}

// ---- The closing report --------------------------------------------------------------------------

namespace {
struct TReportStation {
    QString ImpressoraNfce, PortaCorte, ImpressoraNaoFiscal, Modelo;
    int LinhasSaltar = 0;
};
// Reads the printing settings of this register from the CAD_ECF row with the lowest code among
// those bearing its number. Without dadosF or without a row the texts stay empty and LinhasSaltar
// stays 0; suiButton11Click then keeps the printer already selected.
TReportStation ReadReportStation(TDatabase& db)
{
    TReportStation s;
    if (!dadosF) return s;
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral("select first 1 ECF_IMPRESSORA_NFCE, ECF_PORTACORTE, ECF_IMPRESSORA_NFISCAL, "
                                 "ECF_IMPRESSORA, ECF_LINHAS_SALTAR from CAD_ECF where ECF_NRCAIXA = :pCaixa "
                                 "order by ECF_CODIGO"));
    q.ParamByName(QStringLiteral("pCaixa")).SetAsString(dadosF->RegisterNumber);
    q.Open();
    if (q.IsEmpty()) return s;
    s.ImpressoraNfce = q.FieldByName(QStringLiteral("ECF_IMPRESSORA_NFCE"))->AsString().trimmed();
    s.PortaCorte = q.FieldByName(QStringLiteral("ECF_PORTACORTE"))->AsString().trimmed();
    s.ImpressoraNaoFiscal = q.FieldByName(QStringLiteral("ECF_IMPRESSORA_NFISCAL"))->AsString();
    s.Modelo = q.FieldByName(QStringLiteral("ECF_IMPRESSORA"))->AsString().trimmed();
    s.LinhasSaltar = q.FieldByName(QStringLiteral("ECF_LINHAS_SALTAR"))->AsInteger();
    return s;
}
} // namespace

// Composes the report from what the screen shows and from the open queries, and leaves its lines
// in RichEdit3 without printing them. The caption, masks, texts and colours must be those of the
// selected shift, so a totals step has to come first.
void TcadCaixaNovoF::Movimento()
{
    Rel::TRelatorio r;
    r.Agora = Now();
    r.Fantasia = CompanyText("FANTASIA");
    r.Telefone = CompanyText("TELEFONE");
    r.Departamento = QString(); // no installation keeps a branch name
    r.Operador = suiComboBox3->Text();
    r.NumeroCaixa = dadosF ? dadosF->RegisterNumber : QString();
    r.AberturaData = suiMaskEdit5->Text(), r.AberturaHora = suiMaskEdit1->Text();
    r.FechamentoData = suiMaskEdit6->Text(), r.FechamentoHora = suiMaskEdit2->Text();
    r.Aberto = Label15->Caption() == QLatin1String("CAIXA ABERTO");
    for (const auto& [name, box] : boxes_) {
        r.Caixas[name] = box->Text();
        r.Marcas[name] = Marca(name);
    }
    if (qryValores->Active() && !qryValores->IsEmpty()) r.V = R::ReadValores(*qryValores);
    if (qryCaixas->Active() && !qryCaixas->IsEmpty()) {
        r.TrocoInicial = rtl::Currency(qryCaixas->FieldByName(QStringLiteral("FECHAMENTO_TROCOINICIAL"))->AsFloat());
        // The counters are optional: FindField gives null for an absent column, where FieldByName
        // would raise an error.
        if (TField* f = qryCaixas->FindField(QStringLiteral("FECHAMENTO_CONTADORMAQ_INICIAL")))
            r.ContadorInicial = f->AsFloat();
        if (TField* f = qryCaixas->FindField(QStringLiteral("FECHAMENTO_CONTADORMAQ"))) r.ContadorFinal = f->AsFloat();
    }
    r.ProdutosVendidos = suiDBCheckBox1->Checked();
    // The queries are still open from the totals step and may stand at their end after an earlier
    // report, so each loop goes back to the first row.
    if (qryMovimento->Active())
        for (qryMovimento->First(); !qryMovimento->Eof(); qryMovimento->Next())
            r.Produtos << Rel::TProduto{
                qryMovimento->FieldByName(QStringLiteral("NOME_PRODUTO"))->AsString(),
                qryMovimento->FieldByName(QStringLiteral("QTDE"))->AsFloat(),
                rtl::Currency(qryMovimento->FieldByName(QStringLiteral("VLRVENDIDO"))->AsFloat())};
    if (qrySangrias->Active())
        for (qrySangrias->First(); !qrySangrias->Eof(); qrySangrias->Next())
            r.Movimentos << Rel::TMov{qrySangrias->FieldByName(QStringLiteral("DT_CAIXA"))->AsDateTime(),
                                      rtl::Currency(qrySangrias->FieldByName(QStringLiteral("DEBITO"))->AsFloat()),
                                      rtl::Currency(qrySangrias->FieldByName(QStringLiteral("CREDITO"))->AsFloat()),
                                      qrySangrias->FieldByName(QStringLiteral("DESCRICAO"))->AsString()};
    if (qryRecConta->Active())
        for (qryRecConta->First(); !qryRecConta->Eof(); qryRecConta->Next())
            r.RecConta << Rel::TItem{qryRecConta->FieldByName(QStringLiteral("NOME_RAZAO"))->AsString(),
                                     qryRecConta->FieldByName(QStringLiteral("DT_PGTO"))->AsDateTime(),
                                     rtl::Currency(qryRecConta->FieldByName(QStringLiteral("VL_PARCELA"))->AsFloat())};
    // Uses the bounds of the last totals step, so these lists cover the same span as the rows of
    // qryMovimento.
    Rel::ReadLists(*db_, r, period1_, period2_, ChosenUser(), empresa_.CodConsumidor);
    r.LinhasSaltar = ReadReportStation(*db_).LinhasSaltar;
    RichEdit3 = Rel::Movimento(r);
}

void TcadCaixaNovoF::suiButton11Click(TObject*)
{
    // The report shows the count: only while the totals step shows it.
    if (!ShowsCount()) return;
    Movimento();
    suiButton11->SetEnabled(false);
    suiButton11->Repaint();
    const TReportStation station = ReadReportStation(*db_);
    TPrinter& printer = Printer();
    // Without a configured name the current printer stays. The names are compared regardless of
    // case, so the same printer is not selected again.
    if (!station.ImpressoraNfce.isEmpty() && printer.PrinterName().toUpper() != station.ImpressoraNfce.toUpper())
        printer.SetPrinterByName(station.ImpressoraNfce);
    const bool ok = printer.PrintText(QStringLiteral("CAIXA"), RichEdit3.join(QLatin1Char('\n')));
    // Enabled again before a failure is thrown, so that the print can be repeated.
    suiButton11->SetEnabled(true);
    suiDBGrid1->SetFocus();
    if (!ok) throw rtl::Exception(printer.LastError());
    // No receipt printer here: the report went to the PDF printer's file, which the user is told.
    if (printer.IsVirtual() && !printer.LastJobFile().isEmpty())
        MessageDlg(QStringLiteral("Nenhuma impressora de cupom nesta estação: o fechamento foi gravado em PDF em ") +
                       QDir::toNativeSeparators(printer.LastJobFile()),
                   mtInformation, {mbOK});
}

void TcadCaixaNovoF::FlatButton9Click(TObject*)
{
    if (!ShowsCount()) return;
    Movimento();
    // The value -1 marks that nobody has authorised yet. If the keypad lets the user through
    // without naming anyone, the logged-on user is entered below.
    if (dadosF) dadosF->AuthorisingUserCode = -1;
    if (PrincipalHooks::Keypad()(QStringLiteral("SUPERVISOR"), QStringLiteral("DADOS DA EMPRESA"))) {
        suiDBGrid1->SetFocus();
        return;
    }
    if (dadosF && dadosF->AuthorisingUserCode == -1) dadosF->AuthorisingUserCode = dadosF->UserCode;
    cadCaixaNovoU::ShowReportText(this, RichEdit3.join(QLatin1Char('\n')));
    suiDBGrid1->SetFocus();
}

// ---- Open registers ------------------------------------------------------------------------------

void TcadCaixaNovoF::FlatButton7Click(TObject*)
{
    FlatButton7->SetEnabled(false);
    FlatButton7->Repaint();
    const TReportStation station = ReadReportStation(*db_);
    // The day follows the period computed last, and so the selected shift; with no period yet it
    // is today.
    const rtl::TDateTime day = rtl::DateOf(period1_ != 0 ? period1_ : Now());
    RichEdit1 = Rel::OpenRegistersText(Now(), CompanyText("FANTASIA"), CompanyText("TELEFONE"), QString(),
                                       Rel::OpenRegisters(*db_, day), station.LinhasSaltar);
    // Errors of the port are swallowed: the list is a convenience print.
    const QString target = Rel::OpenRegistersTarget(station.PortaCorte, station.ImpressoraNaoFiscal);
    try {
        const win::TPortTarget port = win::ResolvePort(target);
        // A file or device is written directly, each line in Latin-1 with CR LF and the cutter
        // bytes at the end. Any other target goes to the printer as one raw job.
        if (port.kind == win::TPortKind::File || port.kind == win::TPortKind::Device) {
            QFile f(port.path);
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                for (const QString& l : RichEdit1) {
                    f.write(l.toLatin1() + "\r\n");
                    f.flush();
                }
                f.write(Rel::CutBytes(station.Modelo));
                f.close();
            }
        } else {
            Printer().PrintRaw(target, Rel::OpenRegistersBytes(RichEdit1, station.Modelo));
        }
        if (station.Modelo.toUpper() == QLatin1String("ELGIN")) {
            TPrinter& p = Printer();
            if (p.BeginDoc()) p.EndDoc();
        }
    } catch (...) {
        // The list is a convenience print (above).
    }
    // Reached after a failed print as well, because the catch above ends errors from the port.
    FlatButton7->SetEnabled(true);
    suiDBGrid1->SetFocus();
}

// ---- Keys ----------------------------------------------------------------------------------------

// An error of an action started by a key goes where the same click's error goes.
void TcadCaixaNovoF::RunKeyAction(const std::function<void()>& action)
{
    try {
        action();
    } catch (...) {
        Application->HandleException(this, std::current_exception());
    }
}

// With key preview on, keys pass here before the focused control gets them, and setting Key to 0
// keeps them from going further. Escape and F5 work everywhere, the letters only outside the user
// list.
void TcadCaixaNovoF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_ESCAPE) {
        Key = 0;
        Close();
        return;
    }
    if (Key == VK_F5) {
        Key = 0;
        RunKeyAction([this] {
            if (principalF && PrincipalScreens::Available(QStringLiteral("TcadCalculadoraF")))
                PrincipalScreens::Open(QStringLiteral("TcadCalculadoraF"), *principalF);
        });
        return;
    }
    if (userListFocused_) return;
    TControl* target = nullptr;
    // The key codes of letters equal their upper-case characters, so S matches with or without
    // Shift. A letter acts as a click on its button, with the same questions and checks.
    switch (Key) {
    case 'S': target = FlatButton10; break;
    case 'C': target = FlatButton7; break;
    case 'A': target = FlatButton11; break;
    case 'D': target = suiButton6; break;
    case 'E': target = FlatButton3; break;
    case 'F': target = FlatButton6; break;
    case 'I': target = suiButton11; break;
    case 'P': target = FlatButton4; break;
    case 'R': target = FlatButton12; break;
    case 'T': target = FlatButton9; break;
    case 'V': target = FlatButton5; break;
    default: return;
    }
    Key = 0;
    if (!target->Enabled()) return;
    RunKeyAction([target] { target->Click(); });
}

// ---- Registration --------------------------------------------------------------------------------

namespace cadCaixaNovoU {

namespace {
// Read-only window for a composed report. The fixed-width font and the absence of word wrap keep
// the report's columns aligned. Memo1 is public so that ShowReportText can fill it before the
// window is shown.
class TcadRelCaixaF : public TForm {
public:
    explicit TcadRelCaixaF(QWidget* owner) : TForm(owner)
    {
        setObjectName(QStringLiteral("cadRelCaixaF"));
        SetCaption(QStringLiteral("Relatório"));
        SetClientSize(420, 560);
        SetPosition(poScreenCenter);
        SetKeyPreview(true);
        Memo1 = new TMemo(this);
        Memo1->SetName(QStringLiteral("Memo1"));
        Memo1->SetAlign(alClient);
        Memo1->SetReadOnly(true);
        Memo1->SetWordWrap(false);
        Memo1->SetScrollBars(ssVertical);
        Memo1->Font().SetName(QStringLiteral("Lucida Console"));
        OnKeyDown = [this](TObject*, Word& k, TShiftState) {
            if (k == VK_ESCAPE) {
                k = 0;
                Close();
            }
        };
        DoCreate();
    }
    TMemo* Memo1;
};
} // namespace

void ShowReportText(QWidget* owner, const QString& text)
{
    TcadRelCaixaF form(owner);
    form.Memo1->SetText(text);
    form.ShowModal();
}

// Makes the screen available by name to the main window, on the default database. OutsidePOS is
// set between the construction and ShowModal, because FormPaint already reads it when the screen
// is first shown.
void RegisterScreen()
{
    PrincipalScreens::Register(QStringLiteral("TcadCaixaNovoF"), [](TprincipalF&) {
        TcadCaixaNovoF form(nullptr);
        form.OutsidePOS = !CaixaPdvMarks::Marks().FromPos;
        form.ShowModal();
    });
}

} // namespace cadCaixaNovoU
