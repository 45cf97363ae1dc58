/*
 * Turns an edit, a grid and a button of the screen into a search field: each change typed reopens
 * the query, and the grid under the edit is visible only while it has rows. ChosenBairro ties the
 * handlers together, since typing sets it to -1 and leaving with -1 blanks the text. Choose only
 * reports the row through calls_.Chosen; the code is kept when Take is called, so whoever accepts
 * a choice must call Take.
 */
#include "pos/PosNeighbourhoodField.h"

#include "core/controls/ControlsLink.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ControlHelpers.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadBairroU.h"
#include "pos/cadVendaMercadoRulesCampos.h"
#include "sales/ControlKeys.h"

namespace {

template <class T> T* NeighbourhoodPart(QWidget& screen, const char* name)
{
    // Matches on both class and object name, so a renamed control or one of another class stops
    // the construction here instead of leaving a null pointer for a handler to meet.
    T* found = screen.findChild<T*>(QString::fromLatin1(name));
    if (!found) throw std::logic_error(std::string("neighbourhood field: no ") + name);
    return found;
}

} // namespace

TPosNeighbourhoodField::TPosNeighbourhoodField(QWidget& screen, TDatabase* db, TCalls calls)
    : calls_(std::move(calls)), db_(db)
{
    editBairro = NeighbourhoodPart<TEdit>(screen, "editBairro");
    gridPesq = NeighbourhoodPart<TDBGrid>(screen, "gridPesq");
    FlatButton2 = NeighbourhoodPart<TSpeedButton>(screen, "FlatButton2");
    qryPesq = new TQuery(db);
    qryPesq->Name = QStringLiteral("qryPesq");
    dsPesq = new TDataSource(qryPesq);
    gridPesq->SetDataSource(dsPesq);
    editBairro->OnEnter = [this](TObject*) { Enter(); };
    editBairro->OnChange = [this](TObject*) { Change(); };
    editBairro->OnExit = [this](TObject*) { Exit(); };
    editBairro->OnKeyDown = [this](TObject*, Word& key, TShiftState) { KeyDown(key); };
    gridPesq->OnEnter = [](TObject*) { KeepEnterKey(true); };
    gridPesq->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (ControlKeys::TakeKey(key, VK_RETURN)) Choose();
        else if (ControlKeys::TakeKey(key, VK_ESCAPE)) editBairro->SetFocus();
    };
    gridPesq->OnExit = [this](TObject*) {
        KeepEnterKey(false);
        gridPesq->SetVisible(false);
        // Left without a choice, the list takes the typed text with it, so no name stays on screen
        // without a code behind it.
        if (ChosenBairro == -1) editBairro->Clear();
    };
    gridPesq->OnDblClick = [this](TObject*) { Choose(); };
    FlatButton2->OnClick = [this](TObject*) { OpenRegister(); };
}

TPosNeighbourhoodField::~TPosNeighbourhoodField()
{
    // The list lets its source go first: the screen's controls may outlive the field.
    gridPesq->OnExit = nullptr;
    gridPesq->SetDataSource(nullptr);
    delete dsPesq;
    delete qryPesq;
}

bool TPosNeighbourhoodField::CityKnown()
{
    if (!calls_.City().isEmpty()) return true;
    calls_.Warn(QStringLiteral("Favor informar uma cidade!"));
    return false;
}

// The search is either typed text or, from Reselect, a code written as digits. The municipality is
// asked for on each call, so a changed company setting counts at once.
void TPosNeighbourhoodField::Select(const QString& search)
{
    cadVendaMercadoCabecalho::OpenNeighbourhoods(*qryPesq, search, calls_.City().trimmed());
}

void TPosNeighbourhoodField::Enter()
{
    // Comes before the city check because Exit calls KeepEnterKey(false) whether or not a city was
    // known.
    KeepEnterKey(true);
    if (!CityKnown()) return;
    PlaceBelow(gridPesq, editBairro, -181);
    Select(editBairro->Text());
    gridPesq->SetVisible(!qryPesq->IsEmpty());
    // KeyDown hands this text to the key rule beside the current one, so the rule can tell an
    // edited field from an untouched one.
    entered_ = editBairro->Text();
}

void TPosNeighbourhoodField::Change()
{
    if (!CityKnown()) return;
    // Text set while the focus is elsewhere must not undo the sale's choice or open the list.
    if (!editBairro->Focused()) return;
    ChosenBairro = -1;
    calls_.Undone();
    Select(editBairro->Text());
    gridPesq->SetVisible(!qryPesq->IsEmpty());
}

void TPosNeighbourhoodField::KeyDown(uint16_t& key)
{
    using cadVendaMercadoRules::TFieldMove;
    const TFieldMove move = cadVendaMercadoRules::NeighbourhoodKey(key == VK_RETURN, key == VK_DOWN, key == VK_ESCAPE,
                                                                   editBairro->Text(), entered_, gridPesq->Visible());
    // Stay leaves the key as it came, for the edit's own handling; the other moves shift the focus
    // and then zero the key so it is not handled twice.
    if (move == TFieldMove::Stay) return;
    if (move == TFieldMove::List) gridPesq->SetFocus();
    else SelectNext(editBairro, move == TFieldMove::Next, true);
    key = 0;
}

void TPosNeighbourhoodField::Exit()
{
    KeepEnterKey(false);
    // Focus going into the list means the choice is still being made, so text and list stay; the
    // grid's OnExit does the tidying later.
    if (FocusWithin(gridPesq)) return;
    gridPesq->SetVisible(false);
    if (ChosenBairro == -1) Show(QString());
}

void TPosNeighbourhoodField::Choose()
{
    if (const std::optional<cadVendaMercadoCabecalho::TNeighbourhood> chosen =
            cadVendaMercadoCabecalho::ChosenNeighbourhood(*qryPesq))
        calls_.Chosen(*chosen);
}

void TPosNeighbourhoodField::Take(int code)
{
    gridPesq->SetVisible(false);
    ChosenBairro = code;
}

void TPosNeighbourhoodField::Reselect(int code)
{
    // Zero and negative codes stand for no neighbourhood. For 12 the query is searched with "12"
    // and, if it has a row, the choice goes through Choose as an operator's would.
    if (code <= 0) return;
    Select(QString::number(code));
    if (!qryPesq->IsEmpty()) Choose();
}

void TPosNeighbourhoodField::Show(const QString& name) { vcl::SetTextSilently(editBairro, name); }

void TPosNeighbourhoodField::Hide() { gridPesq->SetVisible(false); }

QString TPosNeighbourhoodField::Text() const { return editBairro->Text(); }

void TPosNeighbourhoodField::OpenRegister()
{
    // The register opens on the company's municipality.
    const std::shared_ptr<void> dialog = calls_.Dialog();
    TcadBairroF neighbourhoods(editBairro->window(), db_);
    // A municipality that is empty or not a number reaches the register as 0, which is what toInt
    // returns then.
    neighbourhoods.CityIbgeCode = calls_.City().trimmed().toInt();
    neighbourhoods.ShowModal();
}
