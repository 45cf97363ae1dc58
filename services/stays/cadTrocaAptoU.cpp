/*
 * Asks for the new room of a stay and moves the stay's room line there. Showing the form reads the
 * handed-over stay and settles which line moves; OK then runs the checks in order: a number was
 * typed, the room is free, no reservation overlaps. Each refusal puts the focus back on the room
 * field and keeps the form open. Only after all three does SaleDocumentSave::MoveRoomLine run,
 * followed by Moved and mrOk.
 */
#include "services/stays/cadTrocaAptoU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "services/stays/SaleDocumentHotel.h"
#include "services/stays/StaysHandover.h"
#include "services/stays/cadTrocaAptoRules.h"

// db_ stays null when there is neither a given database nor a main data module, so the later
// methods test it.
TcadTrocaAptoF::TcadTrocaAptoF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    SetName(QStringLiteral("cadTrocaAptoF"));
    SetCaption(QStringLiteral("Trocar"));
    SetPosition(poScreenCenter);
    vcl::MakeLabel(this, QStringLiteral("Anterior"), {16, 12, 100, 18});
    edtAnterior = new TEdit(this);
    edtAnterior->SetName(QStringLiteral("edtAnterior"));
    edtAnterior->SetBounds(16, 32, 100, 26);
    edtAnterior->SetReadOnly(true);
    edtAnterior->SetTabStop(false);
    vcl::MakeLabel(this, QStringLiteral("Apto Atual"), {130, 12, 100, 18});
    edtAptoAtual = new TEdit(this);
    edtAptoAtual->SetName(QStringLiteral("edtAptoAtual"));
    edtAptoAtual->SetBounds(130, 32, 100, 26);
    btnOK = new TButton(this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("&OK"));
    btnOK->SetBounds(150, 70, 80, 30);
    btnOK->OnClick = [this](TObject* s) { btnOKClick(s); };
    // Enter works as OK and is swallowed; of the other keys, only digits and backspace reach the
    // field.
    edtAptoAtual->OnKeyPress = [this](TObject*, QChar& k) {
        if (k == QChar(13)) {
            k = QChar();
            btnOK->Click();
            return;
        }
        if (!k.isDigit() && k != QChar(8)) k = QChar();
    };
    OnShow = [this](TObject* s) { FormShow(s); };
    SetClientSize(248, 114);
    DoCreate();
}

TcadTrocaAptoF::~TcadTrocaAptoF()
{
    // Lowers the shared flag only if this form raised it, so a setting made elsewhere survives.
    if (enterOff_ && dadosF) dadosF->KeepEnterKey = false;
}

void TcadTrocaAptoF::FormShow(TObject*)
{
    if (dadosF && !dadosF->KeepEnterKey) {
        dadosF->KeepEnterKey = true;
        enterOff_ = true;
    }
    const StaysScreens::TRoomChange& c = StaysScreens::RoomChange();
    sale_ = c.Sale;
    line_ = c.Line;
    QString anterior = c.Room;
    // A closed line handed over: the stay's open room line is the one that moves.
    if (db_ && sale_ > 0) {
        // Line and displayed room are replaced together, since OK sends both. With no room line
        // found, the handed values stay.
        if (const auto l = cadTrocaAptoRules::LineToMove(*db_, sale_, line_)) {
            line_ = l->Line;
            anterior = QString::number(l->Room);
        }
    }
    edtAnterior->SetText(anterior);
    Moved = false;
    edtAptoAtual->SetFocus();
}

namespace {
// The room change's refusals and its confirmation share the message box's caption.
const QString kCaption = QStringLiteral("Informação");
} // namespace

void TcadTrocaAptoF::btnOKClick(TObject*)
{
    const int apto = cadTrocaAptoRules::RoomOf(edtAptoAtual->Text());
    if (apto <= 0) {
        MessageDlg(QStringLiteral("Favor informar o novo Apto!"), mtWarning, {mbOK}, kCaption);
        edtAptoAtual->SetFocus();
        return;
    }
    // Without a database this counts as no free room, so the code past the refusal can use db_ and
    // livre without testing them again.
    const std::optional<int> livre = db_ ? cadTrocaAptoRules::FreeRoom(*db_, apto) : std::nullopt;
    if (!livre) {
        MessageDlg(QStringLiteral("Apartamento Ocupado.\rEscolha outro!"), mtWarning, {mbOK}, kCaption);
        edtAptoAtual->SetFocus();
        return;
    }
    if (const QString reserved = cadTrocaAptoRules::ReservedRefusal(*db_, sale_, *livre, Clock());
        !reserved.isEmpty()) {
        MessageDlg(reserved, mtWarning, {mbOK}, kCaption);
        edtAptoAtual->SetFocus();
        return;
    }
    // The old room is read back from the read-only field, the new one is passed both as product
    // code and as room number.
    SaleDocumentSave::MoveRoomLine(*db_, {sale_, line_, cadTrocaAptoRules::RoomOf(edtAnterior->Text()), *livre, apto});
    Moved = true;
    MessageDlg(QStringLiteral("Apartamento trocado com sucesso!"), mtInformation, {mbOK}, kCaption);
    SetModalResult(mrOk);
}
