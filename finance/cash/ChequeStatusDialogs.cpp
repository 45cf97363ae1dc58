/*
 * Carries one cheque through a status dialog, from the console's hand-over to the closing message.
 * The constructor builds the controls and then reads the hand-over and the CHEQUES row into the
 * form's fields. "&OK" runs the derived class's Save, which has TypedDate and Context for its
 * input and Finish for its outcome. Finish marks both the form and the shared hand-over as saved
 * before it closes, while a refusal leaves the dialog open.
 */
#include "finance/cash/ChequeStatusDialogs.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "finance/cash/cadChequesAcoesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

#include <QDateTime>

// A null `db` falls back to the data module's database. When that is missing too, db_ stays null:
// "&OK" does nothing and only the hand-over's values are loaded.
TChequeStatusForm::TChequeStatusForm(QWidget* owner, TDatabase* db, const QString& name, const QString& caption,
                                     const QString& dateLabel)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr)), dateName_(dateLabel)
{
    setObjectName(name);
    SetCaption(caption);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    lblData = new TLabel(this);
    lblData->SetCaption(dateLabel);
    Place(lblData, 10, 8, 170, 18);
    edtData = new TMaskEdit(this);
    edtData->SetName(QStringLiteral("edtData"));
    // The middle part "1" keeps the separators in Text, so an untyped time still leaves blanks and
    // colons behind the date; TypedDate allows for that.
    edtData->SetEditMask(QStringLiteral("!99/99/0000 90:00:00;1;_"));
    Place(edtData, 10, 26, 170);
    btnOK = new TButton(this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("&OK"));
    btnCancelar = new TButton(this);
    btnCancelar->SetName(QStringLiteral("btnCancelar"));
    btnCancelar->SetCaption(QStringLiteral("&Cancelar"));
    // Save is pure virtual here. It is reached only from the click, when the derived object is
    // complete, and must not be called from this constructor.
    btnOK->OnClick = [this](TObject*) {
        if (!db_) return;
        try {
            Save();
        } catch (const std::exception& e) {
            // Nothing stayed written: the write is one transaction.
            LastRefusal = QString::fromUtf8(e.what());
            Inform(LastRefusal);
        }
    };
    btnCancelar->OnClick = [this](TObject*) { Close(); };
    // Comes last because it writes into edtData, which must exist by then.
    ReadCheque();
}

void TChequeStatusForm::Place(TControl* c, int x, int y, int w, int h) { c->SetBounds(x, y, w, h); }

rtl::TDateTime TChequeStatusForm::Now() const
{
    return Clock ? Clock() : rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
}

void TChequeStatusForm::ReadCheque()
{
    const ChequeAcoesRules::THandOver& h = cadChequesAcoesU::CurrentHandOver();
    NrSeq = h.NrSeq;
    NrCheque = h.NrCheque;
    ListedStatus = h.ListedStatus;
    Empresa = h.Empresa;
    // Without a date, or with one to be cleared, the field stays empty and the user has to type
    // it.
    if (h.DtMovimento && !h.ClearDtMovimento)
        edtData->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), *h.DtMovimento));
    if (!db_ || NrSeq <= 0) return;
    TQuery q(db_);
    q.SQL.SetText(QStringLiteral(
        "SELECT VL_CHEQUE, DT_PREDATADO, COD_CONTAS_EMPRESA, SN_EMPRESA FROM CHEQUES WHERE NR_SEQ = :pSeq"));
    q.ParamByName(QStringLiteral("pSeq")).SetValue(NrSeq);
    q.Open();
    if (q.Eof()) return;
    Valor = rtl::RoundDecimals(rtl::Currency(q.Fields(0)->AsFloat()), 4);
    Predatado = q.Fields(1)->AsDateTime();
    // An account code of 0 counts as no account, the same as null.
    HasAccount = !q.Fields(2)->IsNull() && q.Fields(2)->AsInteger() > 0;
    // The row's own value replaces the one handed over.
    Empresa = q.Fields(3)->AsString().trimmed() == QLatin1String("S");
}

std::optional<rtl::TDateTime> TChequeStatusForm::TypedDate()
{
    rtl::TDateTime d = 0;
    // "05/03/2024   :  :  " fails as a whole, but its first ten characters parse as 05/03/2024 at
    // midnight.
    QString t = edtData->Text().trimmed();
    // A date without a time is the day itself.
    if (rtl::TryStrToDateTime(t, d) || rtl::TryStrToDateTime(t.left(10), d)) return d;
    QString name = dateName_;
    // The label's asterisk is dropped for the message: "Data Compensado*" is asked for as "Data
    // Compensado".
    name.remove(QLatin1Char('*'));
    Inform(QStringLiteral("Informe o campo \"%1\"!").arg(name.trimmed()));
    if (edtData->CanFocus()) edtData->SetFocus();
    return std::nullopt;
}

ChequeStatusRules::TContext TChequeStatusForm::Context() const
{
    // Without the data module the users stay 0 and Ecf stays empty. Ecf is set only from an open,
    // non-empty register query whose code is not null.
    ChequeStatusRules::TContext c;
    c.Now = Now();
    if (dadosF) {
        c.Usuario = dadosF->UserCode;
        c.Autorizou = dadosF->UserCode;
        if (dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty())
            if (TField* f = dadosF->qryECF->FindField(QStringLiteral("ECF_CODIGO")); f && !f->IsNull())
                c.Ecf = f->AsInteger();
    }
    return c;
}

void TChequeStatusForm::Inform(const QString& text)
{
    Application->MessageBox(text, QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
}

void TChequeStatusForm::Finish(const ChequeStatusRules::TDone& d, TControl* focus)
{
    LastRefusal = d.Refusal;
    if (!d.Ok()) {
        Inform(d.Refusal);
        if (focus && focus->CanFocus()) focus->SetFocus();
        return;
    }
    Saved = true;
    cadChequesAcoesU::CurrentHandOver().Saved = true;
    if (!d.Message.isEmpty()) Inform(d.Message);
    Close();
}
