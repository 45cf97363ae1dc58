/*
 * Runs the closing dialog of one register shift, from its first figures to the stored closing.
 * FormShow fills the boxes from the shared ClosingForm() record and the shift row, and
 * FlatButton6Click reads them back, has them checked, parses the two moments and hands everything
 * to F::Close. Only after that write succeeds does HandOver pass the change on, and its failure
 * leaves the closing in place. The result returns through the same ClosingForm() record, so the
 * record must be filled before the form is shown. A refusal or a failed write keeps the form open
 * with what was typed.
 */
#include "finance/cadFechamentoU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/SplashU.h"
#include "core/cadInputBoxU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalServicesRules.h"
#include "core/principalU.h"
#include "finance/CaixaTurnoPedidos.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"

#include <QFile>
#include <QTextStream>

namespace R = cadCaixaNovoRules;
namespace F = cadFechamentoRules;

namespace {

// Load writes amounts in this form and Counted parses them back, so both must agree on the
// separators.
const QString kMoney = QStringLiteral("###,###,##0.00");

// A missing data module, a closed or empty company set and an unknown column all give an empty
// text. Callers rely on that: a switch then compares unequal to "S", and a code converts to 0.
QString CompanyText(const char* column)
{
    if (!dadosF || !dadosF->qryEmpresa->Active() || dadosF->qryEmpresa->IsEmpty()) return QString();
    TField* f = dadosF->qryEmpresa->FindField(QLatin1String(column));
    return f ? f->AsString().trimmed() : QString();
}

// An unreadable counter is no value rather than 0, so that "not filled in" stays distinct from a
// real zero. " 1200 " gives 1200, while an empty box or "12a" gives none; "-5" is read as a
// number, so a caller that minds the sign must test it.
std::optional<qint64> CounterOf(const QString& text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

// The failure goes to the error folder in full; the closing stays.
void FileError(const QString& message)
{
    QFile f(
        win::MapFileForWriting(PrincipalServicesRules::ErrorFileName(QStringLiteral("cadFechamentoF"), rtl::Now())));
    // When the file cannot be opened the text is dropped quietly; HandOver still shows the reason
    // in its dialog.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    QTextStream out(&f);
    for (const QString& l : PrincipalServicesRules::ErrorFileLines(QStringLiteral("cadFechamentoF"), message))
        out << l << "\r\n";
}

} // namespace

// Without a db argument dadosF must already exist, because its connection is taken here untested.
// The other uses of dadosF in this form test it for null first.
TcadFechamentoF::TcadFechamentoF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadFechamentoF"));
    SetCaption(QStringLiteral("Caixa"));
    SetClientSize(360, 470);
    SetPosition(poScreenCenter);
    // Lets the form see F and Escape before the focused box does.
    SetKeyPreview(true);
    Build();
    // The window ends below its last control, the button, which it used to cut.
    SetClientSize(360, FlatButton6->Top() + FlatButton6->Height() + 12);
    SetBorderStyle(bsDialog);
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    DoCreate();
}

// Defined here because the header only declares TSplashF, and the unique_ptr needs the complete
// type to destroy it.
TcadFechamentoF::~TcadFechamentoF() = default;

// The label pointer is optional; Build asks for it only for the two counter captions, which are
// named and hidden later.
TEdit* TcadFechamentoF::AddField(const QString& name, const QString& caption, int top, TLabel** label)
{
    auto* l = new TLabel(this);
    l->SetCaption(caption);
    l->SetBounds(16, top + 3, 150, 18);
    if (label) *label = l;
    auto* e = new TEdit(this);
    e->SetName(name);
    e->SetAlignment(taRightJustify);
    e->SetBounds(180, top, 160, 24);
    return e;
}

void TcadFechamentoF::Build()
{
    int top = 12;
    // Gives the current row and moves on to the next. Twelve boxes and two moments from 12 in
    // steps of 30 leave top at 432, so the button sits at 436 and ends at 476, and the window
    // becomes 488 high.
    auto next = [&top](int step = 30) {
        const int t = top;
        top += step;
        return t;
    };
    suiDBEdit1 = AddField(QStringLiteral("suiDBEdit1"), QStringLiteral("Total Dinheiro:"), next());
    suiDBEdit2 = AddField(QStringLiteral("suiDBEdit2"), QStringLiteral("Total Cheque:"), next());
    suiDBEdit3 = AddField(QStringLiteral("suiDBEdit3"), QStringLiteral("Total Cartão:"), next());
    suiDBEdit4 = AddField(QStringLiteral("suiDBEdit4"), QStringLiteral("Total Aprazo:"), next());
    suiDBEdit5 = AddField(QStringLiteral("suiDBEdit5"), QStringLiteral("Total Contra Vale:"), next());
    suiDBEdit6 = AddField(QStringLiteral("suiDBEdit6"), QStringLiteral("Total Online:"), next());
    suiDBEdit7 = AddField(QStringLiteral("suiDBEdit7"), QStringLiteral("Total Permuta:"), next());
    suiDBEdit8 = AddField(QStringLiteral("suiDBEdit8"), QStringLiteral("Total Depós/Boleto:"), next());
    suiDBEdit9 = AddField(QStringLiteral("suiDBEdit9"), QStringLiteral("Troco no caixa:"), next());
    suiDBEdit9->SetHint(QStringLiteral("Informe o valor que ficará p/ próximo neste caixa"));
    suiDBEdit9->SetShowHint(true);
    suiDBEdit10 = AddField(QStringLiteral("suiDBEdit10"), QStringLiteral("Troco dia anterior:"), next());
    suiDBEdit10->SetHint(QStringLiteral("c/ troco"));
    suiDBEdit10->SetShowHint(true);
    suiDBEdit11 = AddField(QStringLiteral("suiDBEdit11"), QStringLiteral("Cont. Maq. Inicial:"), next(), &Label11);
    suiDBEdit11->SetReadOnly(true);
    suiDBEdit12 = AddField(QStringLiteral("suiDBEdit12"), QStringLiteral("Cont. Maq. Final:"), next(), &Label12);
    Label11->SetName(QStringLiteral("Label11"));
    Label12->SetName(QStringLiteral("Label12"));
    Label11->SetCursor(crHandPoint);
    Label11->OnClick = [this](TObject* s) { Label11Click(s); };
    suiDBEdit12->OnExit = [this](TObject* s) { suiDBEdit12Exit(s); };

    // A moment is split over two masked boxes, returned through the pointers; FlatButton6Click
    // joins their texts with a space before parsing.
    auto moment = [this](const char* caption, int t, TMaskEdit** date, TMaskEdit** time, const char* dateName,
                         const char* timeName) {
        auto* l = new TLabel(this);
        l->SetCaption(QString::fromUtf8(caption));
        l->SetBounds(16, t + 3, 60, 18);
        *date = new TMaskEdit(this);
        (*date)->SetName(QLatin1String(dateName));
        (*date)->SetEditMask(QStringLiteral("99/99/99"));
        (*date)->SetBounds(180, t, 76, 24);
        *time = new TMaskEdit(this);
        (*time)->SetName(QLatin1String(timeName));
        (*time)->SetEditMask(QStringLiteral("99:99:99"));
        (*time)->SetBounds(264, t, 76, 24);
    };
    moment("Início:", next(), &suiMaskEdit1, &suiMaskEdit2, "suiMaskEdit1", "suiMaskEdit2");
    moment("Fim:", next(), &suiMaskEdit3, &suiMaskEdit4, "suiMaskEdit3", "suiMaskEdit4");

    FlatButton6 = new TSpeedButton(this);
    FlatButton6->SetName(QStringLiteral("FlatButton6"));
    FlatButton6->SetCaption(QStringLiteral("FECHAR CAIXA"));
    FlatButton6->SetBounds(16, top + 4, 324, 40);
    FlatButton6->OnClick = [this](TObject* s) { FlatButton6Click(s); };
}

// The preset end, the time of confirmation and Agora all come through here, so setting Clock
// governs all three. The name of the error file uses the real clock.
rtl::TDateTime TcadFechamentoF::Now() const { return Clock ? Clock() : rtl::Now(); }

// The shift row as the cash register screen hands it over: the counted amounts so far (those
// stored, for a closed shift being corrected), the change received and the counters.
void TcadFechamentoF::Load()
{
    const cadCaixaNovoU::TClosingForm& h = cadCaixaNovoU::ClosingForm();
    TQuery q(db_);
    q.SQL.SetText(QStringLiteral("SELECT USUARIO_CODIGO, FECHAMENTO_MOEDA, FECHAMENTO_TROCOINICIAL, FECHAMENTO_DATA, "
                                 "FECHAMENTO_CONTADORMAQ_INICIAL, FECHAMENTO_CONTADORMAQ FROM CAD_FECHAMENTO "
                                 "WHERE FECHAMENTO_CODIGO = :pFechamento"));
    q.ParamByName(QStringLiteral("pFechamento")).SetAsInteger(h.Fechamento);
    q.Open();
    auto money = [](TEdit* e, rtl::Currency v) { e->SetText(rtl::FormatCurr(kMoney, v)); };
    // Only a correction shows the amounts already declared; an ordinary closing starts from
    // default ones and the operator enters the count.
    const R::TDeclarado d = h.CorrectingClosedShift ? h.Declarado : R::TDeclarado{};
    money(suiDBEdit1, d.Dinheiro);
    money(suiDBEdit2, d.Cheque);
    money(suiDBEdit3, d.Cartao);
    money(suiDBEdit4, d.Aprazo);
    money(suiDBEdit5, d.ContraVale);
    money(suiDBEdit6, d.Online);
    money(suiDBEdit7, d.Permuta);
    money(suiDBEdit8, d.Deposito);
    money(suiDBEdit9, d.Troco);
    // The end is chosen in order: the provisional moment handed over, then the stored
    // FECHAMENTO_DATA, then the present. 0 stands for "not set" throughout.
    fechamento_ = h.Provisorio;
    if (!q.IsEmpty()) {
        usuario_ = q.Fields(0)->AsInteger();
        // No box shows this amount; it is kept so that Counted can send it back unchanged.
        moeda_ = rtl::Currency(q.Fields(1)->AsFloat());
        money(suiDBEdit10, rtl::Currency(q.Fields(2)->AsFloat()));
        if (!q.Fields(3)->IsNull() && fechamento_ == 0) fechamento_ = q.Fields(3)->AsDateTime();
        // A null initial counter stays blank on purpose, since FormShow fills only a blank one
        // from the company row.
        suiDBEdit11->SetText(q.Fields(4)->IsNull() ? QString() : q.Fields(4)->AsString());
        suiDBEdit12->SetText(q.Fields(5)->IsNull() || !h.CorrectingClosedShift ? QString() : q.Fields(5)->AsString());
    } else {
        // With no shift row the logged-in user becomes the shift's user, and there is no earlier
        // change to show.
        usuario_ = dadosF ? dadosF->UserCode : 0;
        money(suiDBEdit10, rtl::Currency());
    }
    if (fechamento_ == 0) fechamento_ = Now();
    // Must be settled before the button is pressed: it allows the end time to follow the clock,
    // which a correction must not do.
    fimAgora_ = h.Provisorio != 0 && !h.CorrectingClosedShift;
    suiMaskEdit1->SetText(h.AberturaData);
    suiMaskEdit2->SetText(h.AberturaHora);
    suiMaskEdit3->SetText(h.FechamentoData.isEmpty() ? rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), fechamento_)
                                                     : h.FechamentoData);
}

void TcadFechamentoF::FormShow(TObject*)
{
    // Load has to come before the lines below, which use the fechamento_ it settles and the
    // counter it may leave blank.
    if (dadosF) dadosF->KeepEnterKey = false;
    Load();
    suiMaskEdit4->SetText(rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), fechamento_));
    // Read back from the boxes, not from the formatted strings, so that the later comparison sees
    // the text exactly as the masks return it.
    fimMostrado_ = suiMaskEdit3->Text() + QLatin1Char(' ') + suiMaskEdit4->Text();
    counters_ = CompanyText("CONTADOR_MAQUINA") == QLatin1String("S");
    for (TControl* c : std::initializer_list<TControl*>{suiDBEdit11, suiDBEdit12, Label11, Label12})
        c->SetVisible(counters_);
    // The company row is read again because its counter may have changed since it was opened. A
    // correction keeps the counter of its own shift, even a blank one.
    if (counters_ && !cadCaixaNovoU::ClosingForm().CorrectingClosedShift && dadosF) {
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        if (suiDBEdit11->Text().trimmed().isEmpty()) suiDBEdit11->SetText(CompanyText("EMPRESA_CONTADORMAQ"));
    }
    suiDBEdit1->SetFocus();
    suiDBEdit1->SelectAll();
}

// The key is cleared before acting, so F does not also land in the focused amount box.
void TcadFechamentoF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == 'F') {
        Key = 0;
        FlatButton6->Click();
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        Close();
    }
}

cadCaixaNovoRules::TDeclarado TcadFechamentoF::Counted() const
{
    auto v = [](TEdit* e) { return FuncoesU::AmountFromText(e->Text()); };
    R::TDeclarado d;
    d.Dinheiro = v(suiDBEdit1), d.Cheque = v(suiDBEdit2), d.Cartao = v(suiDBEdit3), d.Aprazo = v(suiDBEdit4);
    d.ContraVale = v(suiDBEdit5), d.Online = v(suiDBEdit6), d.Permuta = v(suiDBEdit7), d.Deposito = v(suiDBEdit8);
    // TrocoInicial is read from its box like the rest, so a change typed there counts; Moeda has
    // no box and comes from Load.
    d.Troco = v(suiDBEdit9), d.TrocoInicial = v(suiDBEdit10), d.Moeda = moeda_;
    const cadCaixaNovoU::TClosingForm& h = cadCaixaNovoU::ClosingForm();
    // Boleto has no box of its own here, so a correction carries the declared amount through;
    // otherwise it keeps its default.
    if (h.CorrectingClosedShift) d.Boleto = h.Declarado.Boleto;
    return d;
}

cadFechamentoRules::TContadores TcadFechamentoF::Counters() const
{
    // With counters_ off the boxes are hidden but still read; the first member tells the rules
    // whether counters are in use.
    return {counters_, CounterOf(suiDBEdit11->Text()), CounterOf(suiDBEdit12->Text())};
}

void TcadFechamentoF::suiDBEdit12Exit(TObject*)
{
    const F::TContadores c = Counters();
    // Each final value is questioned once in a row. With 5000 initial, 6000 warns; leaving again
    // with 6000 passes, while 6500 warns anew.
    if (!F::CounterToCheck(c) || warned_ == c.Final) return;
    // Remembered before the dialog opens, so that a further exit with the same number does not
    // warn again.
    warned_ = c.Final;
    MessageDlg(F::kCounterToCheck, mtWarning, {mbOK});
    suiDBEdit12->SetFocus();
}

// The new counter is stored as soon as it is accepted, on its own and not as part of the closing.
// Leaving the form afterwards without closing the shift does not take it back.
void TcadFechamentoF::Label11Click(TObject*)
{
    const bool supervisor =
        dadosF && dadosF->qryUsuarios->Active() && !dadosF->qryUsuarios->IsEmpty() &&
        dadosF->qryUsuarios->FieldByName(QStringLiteral("SUPERVISOR"))->AsString() == QLatin1String("S");
    // The keypad appears only when the logged-in user is not a supervisor; a true result from it
    // ends the click with the counter untouched.
    if (!supervisor && PrincipalHooks::Keypad()(QStringLiteral("SUPERVISOR"), QStringLiteral("ALT.CONT.MÁQUINA")))
        return;
    TcadInputBoxF box(this);
    box.SetCaption(QStringLiteral("Atenção!"));
    box.Label1->SetCaption(QStringLiteral("Número inicial"));
    box.Label2->SetCaption(QString());
    box.FlatEdit1->SetMirav_Tipo(Tmiravtipo::Numero);
    // Enter must reach the input box while it is open, and the flag goes back before any return
    // below.
    if (dadosF) dadosF->KeepEnterKey = true;
    box.ShowModal();
    if (dadosF) dadosF->KeepEnterKey = false;
    if (!box.Confirmed) return;
    const std::optional<qint64> typed = CounterOf(box.FlatEdit1->Text());
    // Zero is accepted; blank, non-numeric and negative entries are refused before anything is
    // written.
    if (!typed || *typed < 0) {
        MessageDlg(QStringLiteral("Contador inválido!"), mtWarning, {mbOK});
        return;
    }
    F::SetCompanyCounter(*db_, *typed);
    suiDBEdit11->SetText(QString::number(*typed));
    MessageDlg(QStringLiteral("Contador alterado com sucesso!"), mtInformation, {mbOK});
}

// The splash is hidden first so that it does not stand over the message. A null focus leaves the
// focus where it is.
void TcadFechamentoF::Stop(TEdit* focus, const QString& message)
{
    if (splash_) splash_->Hide();
    MessageDlg(message, mtWarning, {mbOK});
    if (focus) focus->SetFocus();
}

// Everything that can refuse the closing runs before F::Close, so each early return leaves the
// database as it was.
void TcadFechamentoF::FlatButton6Click(TObject*)
{
    FlatButton6->SetFocus();
    // Made at the first attempt and reused when the operator tries again.
    if (!splash_) splash_ = std::make_unique<TSplashF>(nullptr);
    splash_->ShowStatus(QStringLiteral("Fechando caixa..."));

    const R::TDeclarado counted = Counted();
    const F::TContadores counters = Counters();
    switch (F::Check(counted, counters)) {
    case F::TRecusa::Troco: return Stop(suiDBEdit9, F::Message(F::TRecusa::Troco));
    case F::TRecusa::ContadorFinalFalta:
    // Both refusals lead to the same box, so the check is asked again to pick the right message.
    case F::TRecusa::ContadorFinalMenor: return Stop(suiDBEdit12, F::Message(F::Check(counted, counters)));
    case F::TRecusa::Nenhuma: break;
    }
    // Both moments must parse as a date and a time. An untouched end of 18:00:00, confirmed at
    // 18:07:30, is stored as 18:07:30; one the operator edited is kept as typed.
    rtl::TDateTime abertura = 0, fim = 0;
    if (!rtl::TryStrToDateTime(suiMaskEdit1->Text().trimmed() + QLatin1Char(' ') + suiMaskEdit2->Text().trimmed(),
                               abertura))
        return Stop(suiMaskEdit1, QStringLiteral("Data/hora de início inválida!"));
    if (!rtl::TryStrToDateTime(suiMaskEdit3->Text().trimmed() + QLatin1Char(' ') + suiMaskEdit4->Text().trimmed(), fim))
        return Stop(suiMaskEdit3, QStringLiteral("Data/hora de fim inválida!"));
    // The time shown was the opening's of the form: left as it is, it is the confirmation's (a
    // company whose register closes at a fixed hour keeps that hour).
    if (fimAgora_ && suiMaskEdit3->Text() + QLatin1Char(' ') + suiMaskEdit4->Text() == fimMostrado_ &&
        !R::ReadEmpresa(*db_).CaixaZeraAutomatico)
        fim = rtl::DateOf(fim) + rtl::TimeOf(Now());

    cadCaixaNovoU::TClosingForm& h = cadCaixaNovoU::ClosingForm();
    const R::TEmpresa empresa = R::ReadEmpresa(*db_);
    F::TFechamento f;
    // A shift code of 0 asks for a new row; usuario_ is the shift's own user, who may differ from
    // the one logged in.
    f.Fechamento = h.Fechamento, f.Usuario = usuario_;
    f.Contado = counted, f.Contadores = counters;
    f.Abertura = abertura, f.Data = fim;
    f.Sistema = h.Sistema;
    f.Estacao = F::ReadEstacao(*db_, dadosF ? dadosF->RegisterNumber : QString());
    f.CentralClosing = R::ClosingStation(*db_) > 0;
    f.CaixaZeraAutomatico = empresa.CaixaZeraAutomatico;
    f.Corrigindo = h.CorrectingClosedShift;
    f.Empresa = CompanyText("COD_EMPRESA").toInt();
    f.UsuarioLogado = dadosF ? dadosF->UserCode : 0;
    // A correction records the user who authorised it; an ordinary closing records the logged-in
    // user here too.
    f.Autorizou = dadosF && h.CorrectingClosedShift ? dadosF->AuthorisingUserCode : f.UsuarioLogado;
    f.Agora = Now();
    try {
        // The returned code replaces the one in the shared record, which matters when the shift
        // had no row before.
        h.Fechamento = F::Close(*db_, f);
    } catch (...) {
        // The form stays open with Closed and ClosedOk unset, so the caller cannot take the shift
        // for closed.
        if (splash_) splash_->Hide();
        Application->HandleException(this, std::current_exception());
        return;
    }
    // The closing also writes the company's machine counter, so the open company row is out of
    // date and is read again.
    if (dadosF && counters.Inicial && counters.Final) {
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
    }
    HandOver(f);
    if (splash_) splash_->Hide();
    ClosedOk = true;
    h.Closed = true;
    // The dates go back as the operator left them, and only after a successful closing.
    h.FechamentoData = suiMaskEdit3->Text();
    h.AberturaData = suiMaskEdit1->Text();
    Close();
}

// The closing stands whatever becomes of the change.
void TcadFechamentoF::HandOver(const cadFechamentoRules::TFechamento& f)
{
    try {
        // f.Data is the end moment that was stored, so the search for the next shift starts from
        // the same instant as the closing.
        F::HandOverChange(*db_, f.Contado.Troco, f.Estacao.NrCaixa, f.Usuario, f.Data);
    } catch (const std::exception& e) {
        const QString reason = QString::fromUtf8(e.what());
        // Filed before the dialog, so the reason is on disk even while the message waits for an
        // answer.
        FileError(reason);
        if (splash_) splash_->Hide();
        MessageDlg(F::kHandOverFailed + reason, mtWarning, {mbOK});
    }
}

namespace cadFechamentoU {

void RegisterScreen()
{
    PrincipalScreens::Register(QStringLiteral("TcadFechamentoF"), [](TprincipalF&) {
        // A fresh form for each call, so no typed amount or earlier warning survives; with no db
        // given it uses the connection of dadosF.
        TcadFechamentoF form(nullptr);
        form.ShowModal();
    });
}

} // namespace cadFechamentoU
