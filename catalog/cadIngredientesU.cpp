/*
 * Maintains two things on one screen: the ingredient table, edited row by row through bound
 * controls, and one row of açaí prices and limits, typed into unbound entries.
 * dsCadastroDataChange keeps the buttons, edits and grid in step with the table and is called
 * after its data or state changes. The price entries are built from the arrays below and kept in
 * acai_ beside their column names; qryVlAcaiAfterOpen fills them from the row and FlatButton1Click
 * writes them back. Each half is saved by its own button.
 */
#include "catalog/cadIngredientesU.h"

#include "core/DadosU.h"
#include "core/SimpleRegister.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

#include <iterator>

TcadIngredientesF* cadIngredientesF = nullptr;

namespace {

// The limit flag sets only the input type of the entry; loading and saving go by IsLimitColumn,
// which looks at the column name. The two must agree, so a new whole-number column needs "_LIVRES"
// in its name.
struct TAcaiEntryInfo {
    const char* caption;
    const char* column;
    bool limit; // a whole number
};

// The order here is the order on screen, eight entries down and the next eight beside them. Both
// sets are built from it, so an added entry also needs the column that IceCreamColumn derives for
// it in CAD_VLACAI.
const TAcaiEntryInfo kAcaiPrices[] = {
    {"Tigela 200ml", "VLACAI_TIGELA200", false}, {"Tigela 300ml", "VLACAI_TIGELA300", false},
    {"Tigela 350ml", "VLACAI_TIGELA350", false}, {"Tigela 400ml", "VLACAI_TIGELA400", false},
    {"Tigela 500ml", "VLACAI_TIGELA500", false}, {"Tigela 600ml", "VLACAI_TIGELA600", false},
    {"Tigela 700ml", "VLACAI_TIGELA700", false}, {"Copo 180ml", "VLACAI_COPO180", false},
    {"Copo 300ml", "VLACAI_COPO300", false},     {"Copo 350ml", "VLACAI_COPO350", false},
    {"Copo 400ml", "VLACAI_COPO400", false},     {"Copo 500ml", "VLACAI_COPO500", false},
    {"Copo 700ml", "VLACAI_COPO700", false},     {"Pote 1L", "VLACAI_POTE1L", false},
    {"Max Livres", "VLACAI_LIVRES", true},       {"Vlr.Excedente", "VLACAI_EXCEDENTE", false},
};

// The "Sorvete" set: the same captions over the _FIT columns, its two last ones named apart.
QString IceCreamColumn(const TAcaiEntryInfo& e)
{
    // VLACAI_TIGELA200 becomes VLACAI_TIGELA200_FIT, while VLACAI_LIVRES becomes
    // VLACAI_LIVRES_SORVETE and so is still recognised as a limit.
    const QString c = QLatin1String(e.column);
    if (c == QLatin1String("VLACAI_LIVRES") || c == QLatin1String("VLACAI_EXCEDENTE"))
        return c + QStringLiteral("_SORVETE");
    return c + QStringLiteral("_FIT");
}

// Captions such as "Max Livres" occur more than once, so entries are told apart by column and not
// by caption.
const TAcaiEntryInfo kThirdColumn[] = {
    {"Vlr. Barca", "VLACAI_BARCA800", false},           {"Max Livres", "VLACAI_LIVRES_BARCA", true},
    {"Vlr.Excedente", "VLACAI_EXCEDENTE_BARCA", false}, {"S.Fruta 300ml", "VLACAI_SFRUTA", false},
    {"S.Fruta 383ml", "VLACAI_SFRUTA_383", false},      {"S.Fruta 500ml", "VLACAI_SFRUTA_500", false},
    {"Max Frutas", "VLACAI_LIVRES_FRUTA", true},        {"Max Livres", "VLACAI_LIVRES_ITENS_FRUTA", true},
    {"Vlr.Excedente", "VLACAI_EXCEDENTE_FRUTA", false},
};

// The grid column clicked, then the index fields to sort by. The code ends the second and third
// orders, so rows with the same description or kind still come in a fixed order.
const char* const kIngredientOrder[][2] = {
    {"INGREDIENTE_CODIGO", "INGREDIENTE_CODIGO"},
    {"INGREDIENTE_DESCRICAO", "INGREDIENTE_DESCRICAO;INGREDIENTE_CODIGO"},
    {"INGREDIENTE_TIPO", "INGREDIENTE_TIPO;INGREDIENTE_CODIGO"},
};

} // namespace

// The text shown in the combo is also the text stored in INGREDIENTE_TIPO. Rewording a kind leaves
// ingredients saved under the old text without a match in the list.
QStringList TcadIngredientesF::Kinds()
{
    return {QStringLiteral("LIVRES"),    QStringLiteral("COBERTURAS"), QStringLiteral("CREMES"),
            QStringLiteral("FRUTAS"),    QStringLiteral("SORVETES"),   QStringLiteral("ADIC.1,00"),
            QStringLiteral("ADIC.1,50"), QStringLiteral("ADIC.2,00"),  QStringLiteral("ADIC.2,50"),
            QStringLiteral("ADIC.3,00"), QStringLiteral("ADIC.3,50"),  QStringLiteral("ADIC.4,00"),
            QStringLiteral("ADIC.4,50"), QStringLiteral("ADIC.5,00")};
}

// Follows the order in which the constructor fills acai_: 16 columns of the first set, 16 of the
// second and 9 of the third column, 41 in all.
QStringList TcadIngredientesF::AcaiColumns()
{
    QStringList out;
    for (const TAcaiEntryInfo& e : kAcaiPrices) out << QLatin1String(e.column);
    for (const TAcaiEntryInfo& e : kAcaiPrices) out << IceCreamColumn(e);
    for (const TAcaiEntryInfo& e : kThirdColumn) out << QLatin1String(e.column);
    return out;
}

// Looks for the mark anywhere in the name: VLACAI_LIVRES, VLACAI_LIVRES_SORVETE and
// VLACAI_LIVRES_BARCA pass, VLACAI_EXCEDENTE does not.
bool TcadIngredientesF::IsLimitColumn(const QString& column) { return column.contains(QLatin1String("_LIVRES")); }

// Without a database argument dadosF must already exist, as its connection is taken unchecked.
TcadIngredientesF::TcadIngredientesF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadIngredientesF"));
    SetCaption(QStringLiteral("Ingredientes"));
    SetClientSize(1030, 560);
    SetPosition(poScreenCenter);
    // Lets FormKeyDown receive F2, F4 and F5 before the control that has the focus.
    SetKeyPreview(true);

    tbCadastro = new TTable(db_);
    tbCadastro->TableName = QStringLiteral("CAD_INGREDIENTE");
    tbCadastro->IndexFieldNames = QStringLiteral("INGREDIENTE_DESCRICAO;INGREDIENTE_CODIGO");
    dsCadastro = new TDataSource(tbCadastro);
    qryVlAcai = new TQuery(db_);
    // Asks for an updatable result, which FlatButton1Click needs to append, edit and post through
    // the query. The screen works on the first row, the one with the lowest VLACAI_CODIGO.
    qryVlAcai->RequestLive = true;
    qryVlAcai->SQL.SetText(QStringLiteral("SELECT * FROM CAD_VLACAI ORDER BY VLACAI_CODIGO"));

    const vcl::TLabels label(this, 18);
    // The ingredients, on the left.
    label(QStringLiteral("Descrição"), 10, 10, 250);
    suiDBEdit3 = new TDBEdit(this);
    suiDBEdit3->SetName(QStringLiteral("suiDBEdit3"));
    suiDBEdit3->SetMaxLength(100);
    suiDBEdit3->SetDataSource(dsCadastro);
    suiDBEdit3->SetDataField(QStringLiteral("INGREDIENTE_DESCRICAO"));
    suiDBEdit3->SetBounds(10, 28, 270, 24);
    label(QStringLiteral("Tipo"), 290, 10, 140);
    suiDBComboBox3 = new TDBComboBox(this);
    suiDBComboBox3->SetName(QStringLiteral("suiDBComboBox3"));
    suiDBComboBox3->SetStyle(csDropDownList);
    for (const QString& kind : Kinds()) suiDBComboBox3->Items().Add(kind);
    suiDBComboBox3->SetDataSource(dsCadastro);
    suiDBComboBox3->SetDataField(QStringLiteral("INGREDIENTE_TIPO"));
    suiDBComboBox3->SetBounds(290, 28, 150, 24);
    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(10, 62, 430, 440);
    suiDBGrid1->SetDataSource(dsCadastro);
    suiDBGrid1->AddColumn(QStringLiteral("INGREDIENTE_CODIGO"), QStringLiteral("Cód."), 55);
    suiDBGrid1->AddColumn(QStringLiteral("INGREDIENTE_DESCRICAO"), QStringLiteral("Descrição"), 230);
    suiDBGrid1->AddColumn(QStringLiteral("INGREDIENTE_TIPO"), QStringLiteral("Tipo"), 115);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);
    auto button = [this](const char* name, const QString& caption, int left, int top, int width) {
        return vcl::Make<TButton>(this, QLatin1String(name), caption, {left, top, width, 34});
    };
    suiButton3 = button("suiButton3", QStringLiteral("F2 - Cadastrar"), 10, 514, 140);
    suiButton2 = button("suiButton2", QStringLiteral("F4 - Alterar"), 155, 514, 140);
    suiButton4 = button("suiButton4", QStringLiteral("F5 - Excluir"), 300, 514, 140);

    // The açaí builder's prices, on the right: "Açaí" above, "Sorvete" below, the third column.
    auto entry = [this](const QString& column, bool limit, int left, int top) {
        auto* e = vcl::Make<TFlatEdit>(this, QStringLiteral("ed") + column, {left, top, 80, 26});
        e->SetMirav_Tipo(limit ? Tmiravtipo::Numero : Tmiravtipo::Moeda);
        acai_.emplace_back(column, e);
    };
    const QString sets[] = {QStringLiteral("Açaí"), QStringLiteral("Sorvete")};
    for (int set = 0; set < 2; ++set) {
        const int top = 10 + set * 250;
        label(sets[set], 460, top, 200);
        for (int i = 0; i < int(std::size(kAcaiPrices)); ++i) {
            const TAcaiEntryInfo& e = kAcaiPrices[i];
            // The quotient picks the column and the remainder the row: in the first set, i = 9
            // gives x = 645 and y = 62. Its last row ends at 230 + 26 = 256, just above the second
            // set, which starts at 260.
            const int x = 460 + (i / 8) * 185, y = top + 24 + (i % 8) * 28;
            label(QString::fromUtf8(e.caption), x, y + 4, 95);
            entry(set == 0 ? QLatin1String(e.column) : IceCreamColumn(e), e.limit, x + 95, y);
        }
    }
    for (int i = 0; i < int(std::size(kThirdColumn)); ++i) {
        const TAcaiEntryInfo& e = kThirdColumn[i];
        const int y = 34 + i * 28;
        label(QString::fromUtf8(e.caption), 840, y + 4, 100);
        entry(QLatin1String(e.column), e.limit, 940, y);
    }
    FlatButton1 = button("FlatButton1", QStringLiteral("Salvar"), 890, 514, 130);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    // The button and handler names do not match: suiButton3 runs FlatButton2Click, while
    // FlatButton1Click belongs to the button that saves the prices.
    suiButton3->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    suiButton4->OnClick = [this](TObject* s) { suiButton4Click(s); };
    FlatButton1->OnClick = [this](TObject* s) { FlatButton1Click(s); };
    // A move to another row arrives as a data change, the start or end of an edit as a state
    // change; the buttons depend on both.
    dsCadastro->OnDataChange = [this](TDataSource*, TField*) { dsCadastroDataChange(); };
    dsCadastro->OnStateChange = [this](TDataSource*) { dsCadastroDataChange(); };
    tbCadastro->AfterInsert = [this](TDataSet*) { tbCadastroAfterInsert(); };
    qryVlAcai->AfterOpen = [this](TDataSet*) { qryVlAcaiAfterOpen(); };
    suiDBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid1KeyDown(s, k, sh); };
    suiDBGrid1->OnKeyPress = [this](TObject* s, QChar& k) { suiDBGrid1KeyPress(s, k); };
    suiDBGrid1->OnTitleClick = [this](TColumn* c) { suiDBGrid1TitleClick(c); };
    suiDBComboBox3->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBComboBox3KeyDown(s, k, sh); };
    DoCreate();
    // The table is opened only in FormShow, so this gives the buttons their state for a closed
    // table.
    dsCadastroDataChange();
}

TcadIngredientesF::~TcadIngredientesF()
{
    // A row still being typed is dropped, not saved. The controls outlive this body, so they are
    // detached before the source and the table they point to are deleted.
    if (tbCadastro->Active() && Editing()) tbCadastro->Cancel();
    suiDBEdit3->SetDataSource(nullptr);
    suiDBComboBox3->SetDataSource(nullptr);
    suiDBGrid1->SetDataSource(nullptr);
    delete dsCadastro;
    delete tbCadastro;
    delete qryVlAcai;
}

// Searches by exact column name and gives nullptr for a name that has no entry, so a caller with
// an arbitrary name must test the result.
TFlatEdit* TcadIngredientesF::AcaiEntry(const QString& column) const
{
    for (const auto& [name, e] : acai_)
        if (name == column) return e;
    return nullptr;
}

bool TcadIngredientesF::Editing() const { return registro::Editing(*tbCadastro); }

void TcadIngredientesF::FormShow(TObject*)
{
    tbCadastro->Open();
    // Closing first makes qryVlAcaiAfterOpen run at each show, which replaces prices typed but not
    // saved with the stored ones.
    qryVlAcai->Close();
    qryVlAcai->Open();
    dsCadastroDataChange();
}

void TcadIngredientesF::dsCadastroDataChange()
{
    const bool editing = Editing();
    registro::FollowState(editing, registro::HasRows(*tbCadastro), *suiButton3, *suiButton2, *suiButton4,
                          {suiDBEdit3, suiDBComboBox3}, *suiDBGrid1);
}

void TcadIngredientesF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    registro::PressBarKey(Key, Shift, {{VK_F2, suiButton3}, {VK_F4, suiButton2}, {VK_F5, suiButton4}});
}

void TcadIngredientesF::FlatButton2Click(TObject*)
{
    tbCadastro->Append();
    suiDBEdit3->SetFocus();
}

// Appending fires AfterInsert too. Neither column has a control on this screen, so a new
// ingredient gets its values for them here.
void TcadIngredientesF::tbCadastroAfterInsert()
{
    tbCadastro->FieldByName(QStringLiteral("INGREDIENTE_FITNESS"))->SetAsString(QStringLiteral("NÃO"));
    tbCadastro->FieldByName(QStringLiteral("INGREDIENTE_BARCA"))->SetAsString(QStringLiteral("NÃO"));
}

void TcadIngredientesF::ReopenAt(const QVariant& key)
{
    registro::ReopenAt(*tbCadastro, QStringLiteral("INGREDIENTE_CODIGO"), key);
    dsCadastroDataChange();
}

// One button with two roles: in browse it starts editing the current row, and during an edit or
// insert it saves. With the table closed or empty there is no row to edit and it does nothing.
void TcadIngredientesF::suiButton2Click(TObject*)
{
    if (!Editing()) {
        if (!tbCadastro->Active() || tbCadastro->IsEmpty()) return;
        tbCadastro->Edit();
        suiDBEdit3->SetFocus();
        return;
    }
    // Moves the chosen kind into the field before the post, in case the combo still has the focus
    // and has not written it.
    suiDBComboBox3->UpdateRecord();
    registro::PostAndReopen(*tbCadastro, QStringLiteral("INGREDIENTE_CODIGO"), {suiDBEdit3});
    dsCadastroDataChange();
    MessageDlg(QStringLiteral("Salvo com sucesso!"), mtInformation, {mbOK});
    suiButton3->SetFocus();
}

void TcadIngredientesF::suiButton4Click(TObject*)
{
    // While a row is being typed the button abandons it; the deletion below is reached only when
    // nothing is being edited.
    if (Editing()) {
        registro::CancelTyping(*this, *tbCadastro);
        dsCadastroDataChange();
        return;
    }
    registro::DeleteCurrent(*tbCadastro, QStringLiteral("INGREDIENTE_CODIGO"),
                            QStringLiteral("Impossível excluir. Cadastro relacionado em outras telas!"),
                            registro::TAfterDelete::Stay, [this] { dsCadastroDataChange(); });
}

void TcadIngredientesF::suiDBGrid1KeyDown(TObject*, Word& Key, TShiftState)
{
    // Delete in the grid acts only during an edit, where suiButton4Click takes its cancelling
    // branch, so this key does not delete an ingredient.
    if (Key != VK_DELETE || !Editing()) return;
    Key = 0;
    suiButton4Click(suiButton4);
}

void TcadIngredientesF::suiDBGrid1KeyPress(TObject*, QChar& Key)
{
    registro::LocateByLetter(*tbCadastro, QStringLiteral("INGREDIENTE_DESCRICAO"), Key);
}

void TcadIngredientesF::suiDBGrid1TitleClick(TColumn* Column)
{
    // Changing the order reopens the table, so a click on a title is ignored while a row is being
    // typed.
    if (!Column || Editing()) return;
    for (const auto& order : kIngredientOrder) {
        if (Column->FieldName() != QLatin1String(order[0])) continue;
        // The key is read before the order changes, so that ReopenAt can look for the same
        // ingredient in the new order. With no current row the key is null.
        const QVariant key = tbCadastro->Active() && !tbCadastro->IsEmpty()
                                 ? tbCadastro->FieldByName(QStringLiteral("INGREDIENTE_CODIGO"))->Value()
                                 : QVariant();
        tbCadastro->IndexFieldNames = QLatin1String(order[1]);
        ReopenAt(key);
        return;
    }
}

// Escape steps back to the previous control, and Delete blanks the kind, which cannot be typed
// away in a drop-down list. The key is consumed in both cases, even when no row is in edit.
void TcadIngredientesF::suiDBComboBox3KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_ESCAPE) {
        Key = 0;
        SelectNext(suiDBComboBox3, false, true);
    } else if (Key == VK_DELETE) {
        Key = 0;
        if (!Editing()) return;
        tbCadastro->FieldByName(QStringLiteral("INGREDIENTE_TIPO"))->Clear();
    }
}

// With no price row stored yet, each entry shows zero. Limits are rounded and written as
// whole-number text, prices set as values: 3.0 shows as "3" in a limit.
void TcadIngredientesF::qryVlAcaiAfterOpen()
{
    const bool none = qryVlAcai->IsEmpty();
    for (const auto& [column, e] : acai_) {
        const double v = none ? 0.0 : qryVlAcai->FieldByName(column)->AsFloat();
        if (IsLimitColumn(column)) e->SetText(QString::number(rtl::Round(v)));
        else e->SetMirav_Value(v);
    }
}

void TcadIngredientesF::FlatButton1Click(TObject*)
{
    // A blank entry is saved as zero. UpdateValue then brings Mirav_Value in line with the text,
    // and must come first because the second loop reads only that value.
    for (const auto& [column, e] : acai_) {
        if (e->Text().trimmed().isEmpty())
            e->SetText(IsLimitColumn(column) ? QStringLiteral("0") : QStringLiteral("0,00"));
        e->UpdateValue();
    }
    // A save the database refused left the row pending: it is written again as it stands.
    if (qryVlAcai->State() == dsBrowse) {
        // The first save creates the row and later ones edit it, so this screen does not add a
        // second.
        if (qryVlAcai->IsEmpty()) qryVlAcai->Append();
        else qryVlAcai->Edit();
    }
    for (const auto& [column, e] : acai_) {
        TField* f = qryVlAcai->FieldByName(column);
        // The same name test as in loading, so a limit returns to its column as an integer and a
        // price as a decimal value.
        if (IsLimitColumn(column)) f->SetAsInteger(int(rtl::Round(e->Mirav_Value())));
        else f->SetAsFloat(e->Mirav_Value());
    }
    qryVlAcai->Post();
    MessageDlg(QStringLiteral("Salvo com sucesso!"), mtInformation, {mbOK});
}
