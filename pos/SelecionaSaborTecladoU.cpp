/*
 * Searches flavours as the user types and returns one in ChosenFlavour. A change restarts Timer1,
 * whose tick runs Pesquisa to reload the grid; TakeCurrent copies the grid's row into the editable
 * text, and Choose stores the result and closes. A double click goes straight to Choose with the
 * row's description. While the form is open it sets KeepEnterKey on the shared dadosF, and both
 * closing and destruction reset it.
 */
#include "pos/SelecionaSaborTecladoU.h"

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/controls/TecladoAlphaU.h"
#include "core/controls/TecladoNumericoU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ControlHelpers.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadMontaPizzaRules.h"

// Without a db the data module's connection is used, so dadosF must exist in that case.
TSelecionaSaborTecladoF::TSelecionaSaborTecladoF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("SelecionaSaborTecladoF"));
    SetCaption(QStringLiteral("Sabores"));
    SetClientSize(640, 520);
    SetKeyPreview(true);

    qrySabores = new TQuery(db_);
    // Set after each opening, since every search opens the query with new SQL. Code 7 shows as 07.
    qrySabores->AfterOpen = [](TDataSet* ds) {
        ds->FieldByName(QStringLiteral("SABOR_CODIGO"))->DisplayFormat = QStringLiteral("00");
    };
    dsSabores = new TDataSource(qrySabores);

    Label1 = new TLabel(this);
    Label1->SetCaption(QStringLiteral("Localizar"));
    Label1->SetBounds(8, 8, 200, 20);
    editLocalizar = new TEdit(this);
    editLocalizar->SetName(QStringLiteral("editLocalizar"));
    editLocalizar->SetCharCase(ecUpperCase);
    editLocalizar->SetBounds(8, 30, 580, 32);
    editLocalizar->Font().SetSize(14);
    gridSabores = new TDBGrid(this);
    gridSabores->SetName(QStringLiteral("gridSabores"));
    gridSabores->SetBounds(8, 70, 580, 330);
    gridSabores->SetReadOnly(true);
    // Adds whole-row selection and takes in-place editing out, leaving the grid's other options as
    // they were.
    gridSabores->SetOptions((gridSabores->Options() | dgRowSelect) & ~dgEditing);
    gridSabores->SetDefaultRowHeight(32);
    gridSabores->Font().SetSize(13);
    gridSabores->SetDataSource(dsSabores);
    gridSabores->AddColumn(QStringLiteral("SABOR_CODIGO"), QStringLiteral("Código"), 80);
    gridSabores->AddColumn(QStringLiteral("SABOR_DESCRICAO"), QStringLiteral("Sabor"), 470);
    PanelArraste = new TPanel(this);
    PanelArraste->SetName(QStringLiteral("PanelArraste"));
    PanelArraste->SetBounds(592, 70, 40, 330);
    Label2 = new TLabel(this);
    Label2->SetCaption(QStringLiteral("Sabor Selecionado"));
    Label2->SetBounds(8, 408, 200, 20);
    editSelecionado = new TEdit(this);
    editSelecionado->SetName(QStringLiteral("editSelecionado"));
    editSelecionado->SetCharCase(ecUpperCase);
    editSelecionado->SetMaxLength(60);
    editSelecionado->SetBounds(8, 430, 480, 36);
    editSelecionado->Font().SetSize(14);
    btnTeclado = new TSpeedButton(this);
    btnTeclado->SetName(QStringLiteral("btnTeclado"));
    btnTeclado->SetCaption(QStringLiteral("⌨"));
    btnTeclado->SetBounds(494, 430, 46, 36);
    btnOK = new TButton(this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("OK"));
    btnOK->SetBounds(546, 430, 86, 36);
    Timer1 = new TTimer(this);
    // Stays off until FormShow starts it, so the first list loads 300 ms after the form appears.
    Timer1->SetEnabled(false);
    Timer1->SetInterval(300);

    // Handlers are attached once all the controls exist, so setting them up above cannot run a
    // search on a half-built form.
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    editLocalizar->OnChange = [this](TObject* s) { editLocalizarChange(s); };
    editLocalizar->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { editLocalizarKeyDown(s, k, sh); };
    editLocalizar->OnClick = [this](TObject* s) { editLocalizarClick(s); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    gridSabores->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { gridSaboresKeyDown(s, k, sh); };
    gridSabores->OnCellClick = [this](TColumn*) { gridSaboresCellClick(); };
    gridSabores->OnDblClick = [this](TObject* s) { gridSaboresDblClick(s); };
    editSelecionado->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { editSelecionadoKeyDown(s, k, sh); };
    btnTeclado->OnClick = [this](TObject* s) { btnTecladoClick(s); };
    btnOK->OnClick = [this](TObject* s) { btnOKClick(s); };
    PanelArraste->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int y) { PanelArrasteMouseDown(y); };
    PanelArraste->OnMouseMove = [this](TObject*, TShiftState, int, int y) { PanelArrasteMouseMove(y); };
    DoCreate();
}

TSelecionaSaborTecladoF::~TSelecionaSaborTecladoF()
{
    // Reset here as well, for a form destroyed without having been closed. The grid is then
    // detached before its source and query go.
    if (dadosF) dadosF->KeepEnterKey = false;
    gridSabores->SetDataSource(nullptr);
    delete dsSabores;
    delete qrySabores;
}

// True only when the station's open row holds "S" in ECF_TOUCH; a closed query or an absent field
// counts as a station without touch.
bool TSelecionaSaborTecladoF::TouchStation() const
{
    if (!dadosF || !dadosF->qryECF || !dadosF->qryECF->Active()) return false;
    TField* f = dadosF->qryECF->FindField(QStringLiteral("ECF_TOUCH"));
    return f && f->AsString() == QLatin1String("S");
}

void TSelecionaSaborTecladoF::RestartTimer() { vcl::RestartTimer(Timer1); }

void TSelecionaSaborTecladoF::FormShow(TObject*)
{
    // Enter has its own meaning in the search, the list and the chosen text.
    if (dadosF) dadosF->KeepEnterKey = true;
    editLocalizar->SetFocus();
    RestartTimer();
}

void TSelecionaSaborTecladoF::FormClose(TObject*, TCloseAction&)
{
    // With the handler gone and the timer stopped, no search can start once the form is closing.
    editLocalizar->OnChange = nullptr;
    Timer1->SetEnabled(false);
    if (dadosF) dadosF->KeepEnterKey = false;
}

// Each change starts the wait again: four letters typed 100 ms apart cause one search, 300 ms
// after the last.
void TSelecionaSaborTecladoF::editLocalizarChange(TObject*) { RestartTimer(); }

void TSelecionaSaborTecladoF::Timer1Timer(TObject*)
{
    // The timer repeats by nature; stopping it first makes it fire once per change instead of
    // querying every 300 ms.
    Timer1->SetEnabled(false);
    Pesquisa();
}

void TSelecionaSaborTecladoF::Pesquisa()
{
    const cadMontaPizzaRules::TFlavourSearch s = cadMontaPizzaRules::FlavourSearch(editLocalizar->Text().trimmed());
    // The query is closed before its SQL is replaced, as a dataset's statement is changed while it
    // is inactive.
    qrySabores->Close();
    qrySabores->SQL.Clear();
    qrySabores->SQL.Add(s.Sql);
    // The value is bound only when the search brings one, so a statement without pRazao is opened
    // as it is.
    if (s.Param.isValid()) qrySabores->ParamByName(QStringLiteral("pRazao")).SetValue(s.Param);
    qrySabores->Open();
}

void TSelecionaSaborTecladoF::editLocalizarKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_RETURN && Key != VK_DOWN) return;
    Key = 0;
    // A search still waiting runs now. Otherwise a quick Enter would put the user on rows found
    // for the earlier text.
    if (Timer1->Enabled()) Timer1Timer(this);
    gridSabores->SetFocus();
}

void TSelecionaSaborTecladoF::editLocalizarClick(TObject*)
{
    if (!TouchStation()) return;
    // The block destroys the keypad before the search text changes. Whatever it held on closing
    // replaces the text, even nothing.
    QString typed;
    {
        TTecladoNumericoF keypad(this);
        keypad.NoQuickAmounts = true;
        keypad.ShowModal();
        typed = keypad.FlatEdit1->Text();
    }
    editLocalizar->SetText(typed);
}

void TSelecionaSaborTecladoF::TakeCurrent()
{
    if (!qrySabores->Active() || qrySabores->IsEmpty()) return;
    // The trailing space lets the user go on typing: "CALABRESA " can become "CALABRESA SEM
    // CEBOLA". btnOKClick trims it if nothing is added.
    editSelecionado->SetText(qrySabores->FieldByName(QStringLiteral("SABOR_DESCRICAO"))->AsString() + QLatin1Char(' '));
    editSelecionado->SetFocus();
    // Puts the caret at the end after the focus has moved, so typing adds to the flavour: position
    // 10 for "CALABRESA ".
    editSelecionado->SetSelStart(int(editSelecionado->Text().size()));
}

void TSelecionaSaborTecladoF::gridSaboresKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_RETURN) return;
    Key = 0;
    TakeCurrent();
}

void TSelecionaSaborTecladoF::gridSaboresCellClick()
{
    // On a touch station one tap takes the flavour; elsewhere a single click only moves the row,
    // and Enter takes it.
    if (TouchStation()) TakeCurrent();
}

void TSelecionaSaborTecladoF::gridSaboresDblClick(TObject*)
{
    if (!qrySabores->Active() || qrySabores->IsEmpty()) return;
    // Takes the row's description as it is, passing over any text already written in
    // editSelecionado.
    Choose(qrySabores->FieldByName(QStringLiteral("SABOR_DESCRICAO"))->AsString());
}

void TSelecionaSaborTecladoF::editSelecionadoKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_RETURN) return;
    Key = 0;
    btnOKClick(this);
}

void TSelecionaSaborTecladoF::btnTecladoClick(TObject*)
{
    // The keyboard starts from the current text, so it can be corrected and not just replaced.
    // Closing it unconfirmed, or with nothing typed, keeps the field unchanged.
    TTecladoAlphaF keyboard(this);
    keyboard.FlatEdit1->SetText(editSelecionado->Text());
    keyboard.ShowModal();
    const QString typed = keyboard.FlatEdit1->Text().toUpper();
    if (keyboard.Confirmed && !typed.isEmpty()) editSelecionado->SetText(typed);
}

// A blank field gives an empty ChosenFlavour while the result is still mrOk, so callers should
// test ChosenFlavour and not the result alone.
void TSelecionaSaborTecladoF::btnOKClick(TObject*) { Choose(editSelecionado->Text().trimmed()); }

void TSelecionaSaborTecladoF::Choose(const QString& flavour)
{
    ChosenFlavour = flavour;
    SetModalResult(mrOk);
    // Setting the modal result ends a modal showing; a form shown otherwise has to be closed
    // explicitly.
    if (!IsModal()) Close();
}

// Remembers where the drag began; the moves are measured from here.
void TSelecionaSaborTecladoF::PanelArrasteMouseDown(int y) { dragY_ = y; }

// Moves one row for each drag of more than 30 pixels and then measures from the new point. Pressed
// at 100, the pointer reaching 131 goes to the next row, and 162 to the one after; 130 does
// nothing. A long jump within one event still moves a single row.
void TSelecionaSaborTecladoF::PanelArrasteMouseMove(int y)
{
    if (!qrySabores->Active()) return;
    if (y - dragY_ > 30) {
        qrySabores->Next();
        dragY_ = y;
    } else if (dragY_ - y > 30) {
        qrySabores->Prior();
        dragY_ = y;
    }
}
