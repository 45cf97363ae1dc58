/*
 * Runs three modal fee dialogs on top of the rules in cadTriagemRules, which do the database work.
 * A dialog builds its fields in the constructor, fills the defaults when shown, keeps dates and
 * durations in step as fields are left, and on its button turns the field texts into a record for
 * the rules. A refused save shows the message and leaves the dialog open; a successful one stores
 * the key, raises the result flag and closes with mrOk. The caller must set the public inputs
 * before showing the form, because FormShow reads them.
 */
#include "leisure/club/cadTriagemU.h"

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"

namespace {

namespace T = cadTriagemRules;

// The texts made here are read back by FeeDate, so the pattern has to stay one that TryStrToDate
// accepts. The time of day is lost on the way.
QString FeeShortDate(rtl::TDateTime d) { return rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), d); }

// A date field's text; raises the conversion error the global handler shows.
rtl::TDateTime FeeDate(const QString& text)
{
    rtl::TDateTime d = 0;
    // Unreadable text raises instead of passing as date 0. The save handlers catch this and show
    // their own message; the exit handlers let it through.
    if (!rtl::TryStrToDate(text.trimmed(), d))
        throw rtl::EConvertError(QStringLiteral("'%1' não é uma data válida").arg(text.trimmed()));
    return rtl::DateOf(d);
}

TFlatEdit* FeeField(QWidget* parent, const char* name, Tmiravtipo kind, vcl::TBounds b)
{
    auto* e = vcl::Make<TFlatEdit>(parent, QString::fromLatin1(name), b);
    e->SetMirav_Tipo(kind);
    return e;
}

// UpdateValue has to run before Mirav_Value is read. The amount is rounded to whole cents before
// it becomes a Currency, so no finer fraction reaches the saved fee.
rtl::Currency MoneyOfEdit(TFlatEdit* e)
{
    e->UpdateValue();
    return rtl::Currency(rtl::RoundCents(e->Mirav_Value()));
}

} // namespace

// Tolerates a missing data module: User then stays 0 and Ecf empty. Ecf is also left empty when
// the station query is closed, has no row, lacks the column or holds null, so "no station" is
// never confused with a code of 0.
cadTriagemRules::TContext ClubFeeContext(rtl::TDateTime now)
{
    T::TContext c;
    c.Now = now;
    if (dadosF) {
        c.User = dadosF->UserCode;
        if (dadosF->qryECF && dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty())
            if (TField* f = dadosF->qryECF->FindField(QStringLiteral("ECF_CODIGO")); f && !f->IsNull())
                c.Ecf = f->AsInteger();
    }
    return c;
}

// ---- Screening ---------------------------------------------------------------------------------

TcadTriagemF::TcadTriagemF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    // When the caller passes no database, db_ comes from the data module, so dadosF must already
    // exist in that case.
    setObjectName(QStringLiteral("cadTriagemF"));
    SetCaption(QStringLiteral("Triagem de Pele"));
    SetClientSize(430, 270);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    vcl::TLabels label(this, 18, 110);
    label(QStringLiteral("Data Exame*:"), 12, 14);
    FlatEdit1 = FeeField(this, "FlatEdit1", Tmiravtipo::Data, {12, 34, 100, 24});
    label(QStringLiteral("Dias:"), 124, 14, 60);
    FlatEdit3 = FeeField(this, "FlatEdit3", Tmiravtipo::Numero, {124, 34, 60, 24});
    // FormShow derives the proposed validity from this text, so it must be in place before the
    // form is shown.
    FlatEdit3->SetText(QStringLiteral("30"));
    label(QStringLiteral("Validade*:"), 196, 14);
    FlatEdit2 = FeeField(this, "FlatEdit2", Tmiravtipo::Data, {196, 34, 100, 24});
    label(QStringLiteral("Valor*:"), 308, 14);
    FlatEdit4 = FeeField(this, "FlatEdit4", Tmiravtipo::Moeda, {308, 34, 110, 24});
    label(QStringLiteral("Enfermeira:"), 12, 66);
    FlatEdit5 = FeeField(this, "FlatEdit5", Tmiravtipo::Texto, {12, 86, 406, 24});
    FlatEdit5->SetCharCase(ecUpperCase);
    FlatEdit5->SetMaxLength(60);
    RadioButton1 =
        vcl::Make<TRadioButton>(this, QStringLiteral("RadioButton1"), QStringLiteral("Aprovado"), {12, 122, 100, 20});
    RadioButton2 =
        vcl::Make<TRadioButton>(this, QStringLiteral("RadioButton2"), QStringLiteral("Reprovado"), {120, 122, 100, 20});
    RadioButton3 = vcl::Make<TRadioButton>(this, QStringLiteral("RadioButton3"), QStringLiteral("Aguardando Resultado"),
                                           {230, 122, 188, 20});
    // Awaiting is the starting state. The save does not test this button: neither of the other two
    // being checked is what yields the empty state.
    RadioButton3->SetChecked(true);
    label(QStringLiteral("Resultado:"), 12, 152);
    FlatEdit6 = FeeField(this, "FlatEdit6", Tmiravtipo::Texto, {12, 172, 406, 24});
    FlatEdit6->SetCharCase(ecUpperCase);
    FlatEdit6->SetMaxLength(150);
    FlatButton2 =
        vcl::Make<TButton>(this, QStringLiteral("FlatButton2"), QStringLiteral("SALVAR"), {308, 222, 110, 34});
    // The two dates share one handler, which recomputes the days; leaving the days recomputes the
    // validity instead. The field just left is therefore not the one overwritten.
    FlatEdit1->OnExit = [this](TObject* s) { FlatEdit1Exit(s); };
    FlatEdit2->OnExit = [this](TObject* s) { FlatEdit1Exit(s); };
    FlatEdit3->OnExit = [this](TObject* s) { FlatEdit3Exit(s); };
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    DoCreate();
}

// The proposed dates and the time handed to the save both come through here, so a clock set by the
// caller governs them together.
rtl::TDateTime TcadTriagemF::Now() const { return Clock ? Clock() : rtl::Now(); }

void TcadTriagemF::FormShow(TObject*)
{
    // In edit mode the fields keep what the caller put in them; defaults here would overwrite the
    // stored exam.
    if (EditMode) return;
    const rtl::TDateTime today = rtl::DateOf(Now());
    FlatEdit1->SetText(FeeShortDate(today));
    // Validity is today plus the days: 10/03 with 30 days gives 09/04. toInt returns 0 for blank
    // or non-numeric text, so the validity then equals today.
    FlatEdit2->SetText(FeeShortDate(today + FlatEdit3->Text().trimmed().toInt()));
    FlatEdit4->SetMirav_Value(DefaultFee.ToDouble());
}

void TcadTriagemF::FlatEdit1Exit(TObject*)
{
    // From 01/03 to 31/03 shows 30. A validity before the exam shows 0, and the dates themselves
    // are not corrected.
    FlatEdit3->SetText(T::DaysText(FeeDate(FlatEdit1->Text()), FeeDate(FlatEdit2->Text())));
}

void TcadTriagemF::FlatEdit3Exit(TObject*)
{
    // Inverse of FlatEdit1Exit: the exam date stays fixed and the validity moves.
    FlatEdit2->SetText(FeeShortDate(FeeDate(FlatEdit1->Text()) + FlatEdit3->Text().trimmed().toInt()));
}

void TcadTriagemF::FlatButton2Click(TObject*)
{
    // Code 0 is the walk-in customer, to whom no exam can be attached, so the save stops before
    // any field is read.
    if (Member == 0) {
        ShowMessage(QStringLiteral("Favor selecionar corretamente o dependente pois está à CONSUMIDOR!"));
        return;
    }
    T::TScreening s;
    try {
        // The key is passed only in edit mode; left empty, it tells SaveScreening to write a new
        // exam.
        if (EditMode) s.Key = ExamKey;
        s.Member = Member;
        s.Nurse = FlatEdit5->Text();
        s.Result = FlatEdit6->Text();
        s.Exam = FeeDate(FlatEdit1->Text());
        s.Validity = FeeDate(FlatEdit2->Text());
        s.Fee = MoneyOfEdit(FlatEdit4);
        s.Approved = RadioButton1->Checked()   ? QStringLiteral("SIM")
                     : RadioButton2->Checked() ? QStringLiteral("NÃO")
                                               : QString();
    } catch (const rtl::Exception&) {
        ShowMessage(QStringLiteral("Preenchimento inválido!"));
        return;
    }
    const T::TResult r = T::SaveScreening(*db_, s, ClubFeeContext(Now()));
    if (!r.Ok) {
        ShowMessage(r.Message);
        return;
    }
    // The key and the flag are set before the modal result, so they are ready for the caller once
    // the dialog ends.
    ExamKey = r.Key;
    Saved = true;
    SetModalResult(mrOk);
}

// ---- Card --------------------------------------------------------------------------------------

TcadCarteirinhaF::TcadCarteirinhaF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadCarteirinhaF"));
    SetCaption(QStringLiteral("Carteirinha"));
    SetClientSize(430, 230);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    vcl::TLabels label(this, 18, 110);
    label(QStringLiteral("Data Início:"), 12, 14);
    FlatEdit1 = FeeField(this, "FlatEdit1", Tmiravtipo::Data, {12, 34, 100, 24});
    FlatEdit3 = FeeField(this, "FlatEdit3", Tmiravtipo::Numero, {124, 34, 40, 24});
    FlatEdit3->SetText(QStringLiteral("1"));
    label(QStringLiteral("anos"), 168, 38, 36);
    label(QStringLiteral("Validade*:"), 210, 14);
    FlatEdit2 = FeeField(this, "FlatEdit2", Tmiravtipo::Data, {210, 34, 100, 24});
    label(QStringLiteral("Valor*:"), 320, 14, 98);
    FlatEdit4 = FeeField(this, "FlatEdit4", Tmiravtipo::Moeda, {320, 34, 98, 24});
    label(QStringLiteral("Nº Carteirinha:"), 12, 66);
    FlatEdit5 = FeeField(this, "FlatEdit5", Tmiravtipo::Numero, {12, 86, 152, 24});
    label(QStringLiteral("Venc. Contrato:"), 210, 66);
    FlatEdit6 = FeeField(this, "FlatEdit6", Tmiravtipo::Data, {210, 86, 100, 24});
    FlatEdit6->SetReadOnly(true);
    CheckBox1 = vcl::Make<TCheckBox>(this, QStringLiteral("CheckBox1"), QStringLiteral("Pendente"), {12, 124, 100, 20});
    label(QStringLiteral("Contrato:"), 120, 126, 70);
    FlatEdit7 = FeeField(this, "FlatEdit7", Tmiravtipo::Texto, {196, 122, 222, 24});
    FlatEdit7->SetCharCase(ecUpperCase);
    FlatEdit7->SetMaxLength(30);
    // The contract can be typed only while "Pendente" is ticked; CheckBox1Click switches this
    // field.
    FlatEdit7->SetEnabled(false);
    FlatButton2 =
        vcl::Make<TButton>(this, QStringLiteral("FlatButton2"), QStringLiteral("SALVAR"), {308, 182, 110, 34});
    // Start, contract due date and years all lead to a new validity, while leaving the validity
    // recomputes the years.
    FlatEdit1->OnExit = [this](TObject* s) { FlatEdit1Exit(s); };
    FlatEdit6->OnExit = [this](TObject* s) { FlatEdit1Exit(s); };
    FlatEdit3->OnExit = [this](TObject* s) { FlatEdit1Exit(s); };
    FlatEdit2->OnExit = [this](TObject* s) { FlatEdit2Exit(s); };
    CheckBox1->OnClick = [this](TObject* s) { CheckBox1Click(s); };
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    DoCreate();
}

rtl::TDateTime TcadCarteirinhaF::Now() const { return Clock ? Clock() : rtl::Now(); }

void TcadCarteirinhaF::FormShow(TObject*)
{
    // Done before the edit-mode return because the due date caps the validity in both modes, and
    // FlatEdit1Exit reads it back from this field.
    if (ContractDue > 0) FlatEdit6->SetText(FeeShortDate(ContractDue));
    if (EditMode) return;
    const rtl::TDateTime today = rtl::DateOf(Now());
    FlatEdit1->SetText(FeeShortDate(today));
    FlatEdit2->SetText(FeeShortDate(rtl::IncYear(today, FlatEdit3->Text().trimmed().toInt())));
    FlatEdit4->SetMirav_Value(DefaultFee.ToDouble());
    // A new card proposes the member's code as its number; the user can type another.
    FlatEdit5->SetText(QString::number(Member));
}

void TcadCarteirinhaF::FlatEdit1Exit(TObject*)
{
    rtl::TDateTime due = 0;
    // A blank or unreadable due date becomes 0, which CardValidity takes as no cap. Starting
    // 10/03/2024 with 2 years, a contract due 31/12/2024 gives 31/12/2024; without one the result
    // is 10/03/2026.
    if (!rtl::TryStrToDate(FlatEdit6->Text().trimmed(), due)) due = 0;
    FlatEdit2->SetText(FeeShortDate(
        T::CardValidity(FeeDate(FlatEdit1->Text()), FlatEdit3->Text().trimmed().toInt(), rtl::DateOf(due))));
}

void TcadCarteirinhaF::FlatEdit2Exit(TObject*)
{
    // Only the years change; the typed validity stays. 600 days shows 2 (600 / 365 = 1.64) and 500
    // days shows 1 (1.37).
    FlatEdit3->SetText(QString::number(T::CardYears(FeeDate(FlatEdit1->Text()), FeeDate(FlatEdit2->Text()))));
}

void TcadCarteirinhaF::CheckBox1Click(TObject*)
{
    FlatEdit7->SetEnabled(CheckBox1->Checked());
    // Clearing the text keeps a contract typed earlier from being saved with a card that is no
    // longer pending.
    if (!CheckBox1->Checked()) FlatEdit7->SetText(QString());
}

void TcadCarteirinhaF::FlatButton2Click(TObject*)
{
    const bool pending = CheckBox1->Checked();
    // A card needs its number unless it is pending, and a pending one needs its contract instead.
    // A pending card may therefore be saved with a blank number, which is stored as null.
    if (FlatEdit5->Text().trimmed().isEmpty() && !pending) {
        ShowMessage(QStringLiteral("Favor informar o número da carteirinha!"));
        FlatEdit5->SetFocus();
        return;
    }
    if (pending && FlatEdit7->Text().trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("Favor informar o número do contrato!"));
        FlatEdit7->SetFocus();
        return;
    }
    T::TCard c;
    try {
        if (EditMode) c.Key = CardKey;
        c.Member = Member;
        c.Number = FlatEdit5->Text();
        c.Start = FeeDate(FlatEdit1->Text());
        c.Validity = FeeDate(FlatEdit2->Text());
        c.Fee = MoneyOfEdit(FlatEdit4);
        c.Pending = pending;
        c.Contract = FlatEdit7->Text();
    } catch (const rtl::Exception&) {
        ShowMessage(QStringLiteral("Preenchimento inválido!"));
        return;
    }
    const T::TResult r = T::SaveCard(*db_, c, ClubFeeContext(Now()));
    if (!r.Ok) {
        ShowMessage(r.Message);
        return;
    }
    CardKey = r.Key;
    Saved = true;
    SetModalResult(mrOk);
}

// ---- Paid access -------------------------------------------------------------------------------

TcadAcessoPagoF::TcadAcessoPagoF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadAcessoPagoF"));
    SetCaption(QStringLiteral("Acesso Pago"));
    SetClientSize(260, 110);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    vcl::MakeLabel(this, QStringLiteral("Valor:"), {12, 14, 100, 18});
    FlatEdit5 = FeeField(this, "FlatEdit5", Tmiravtipo::Moeda, {12, 34, 120, 24});
    FlatEdit5->SetText(QStringLiteral("0,00"));
    FlatButton2 =
        vcl::Make<TButton>(this, QStringLiteral("FlatButton2"), QStringLiteral("Conceder"), {140, 30, 108, 32});
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    DoCreate();
}

rtl::Currency TcadAcessoPagoF::Value() const
{
    // The field is refreshed on every call, so the caller of a transfer can still ask for the
    // amount after the dialog has closed.
    FlatEdit5->UpdateValue();
    return rtl::Currency(rtl::RoundCents(FlatEdit5->Mirav_Value()));
}

void TcadAcessoPagoF::FormShow(TObject*)
{
    if (!TransferMode) return;
    SetCaption(QStringLiteral("Transferência"));
    FlatButton2->SetCaption(QStringLiteral("Transferiu"));
    // A transfer opens with 50 already filled in, and the user can change it before confirming.
    FlatEdit5->SetMirav_Value(50);
}

void TcadAcessoPagoF::FlatButton2Click(TObject*)
{
    // In transfer mode the fee belongs to the transfer, written inside its own transaction.
    if (TransferMode) {
        // Nothing is written on this path: ReceivableCode stays 0 and the caller takes the amount
        // from Value().
        Granted = true;
        SetModalResult(mrOk);
        return;
    }
    const T::TResult r =
        T::GrantPaidAccess(*db_, {Member, MemberRow, Value()}, ClubFeeContext(Clock ? Clock() : rtl::Now()));
    if (!r.Ok) {
        ShowMessage(r.Message);
        return;
    }
    ReceivableCode = r.Key;
    Granted = true;
    SetModalResult(mrOk);
}
