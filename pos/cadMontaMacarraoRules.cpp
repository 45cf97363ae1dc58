/*
 * Holds the rules for composing a pasta dish and keeping it in CAD_MACARRAO: which boxes may be
 * ticked, what a dish needs before it is saved, and how it is read back. One box number runs
 * through pastas, sauces and ingredients, and the same number indexes the ticks, the captions and,
 * shifted by two, the table columns. Clicks change a TState; Save checks it, writes the row and
 * then fills the sale line. LastDish finds a row code that Repeat or Reopen can load into a TDish,
 * whose Enabled flags must already be set through ApplyCaptions.
 */
#include "pos/cadMontaMacarraoRules.h"

#include "platform/data/DBTables.h"
#include "pos/cadAcaiRecord.h"
#include "pos/cadVendaMercadoRulesCampos.h"

namespace cadMontaMacarraoRules {

// Also works as a marker: ApplyCaptions disables a box whose caption equals this text exactly, so
// changing the wording in one place alone would enable empty boxes.
const QString kUnavailable = QStringLiteral("Indisponível");
const QString kSizeUnknown = QStringLiteral("Tamanho não cadastrado!");

// Numbering restarts at 1 in each group: box 0 gives "ma1", kFirstSauce gives "mo1" and
// kFirstIngredient gives "in1". The range is not checked here.
QString BoxName(int box)
{
    if (box < kFirstSauce) return QStringLiteral("ma%1").arg(box + 1);
    if (box < kFirstIngredient) return QStringLiteral("mo%1").arg(box - kFirstSauce + 1);
    return QStringLiteral("in%1").arg(box - kFirstIngredient + 1);
}

// Entries follow box order, pastas first, then sauces, then ingredients; moving one would attach
// its name to another box and column.
const std::array<QString, kBoxes>& DesignCaptions()
{
    // Built on the first call by copying kUnavailable, so that constant must be constructed by
    // then; a call from another file's static initializer could come too early.
    static const std::array<QString, kBoxes> captions = {QStringLiteral("Talharim"),
                                                         QStringLiteral("Espaguete"),
                                                         QStringLiteral("Pene"),
                                                         kUnavailable,
                                                         kUnavailable,
                                                         QStringLiteral("Bolonhesa"),
                                                         QStringLiteral("Ao Sugo"),
                                                         QStringLiteral("Quatro Queijo"),
                                                         QStringLiteral("Branco"),
                                                         QStringLiteral("Óleo"),
                                                         QStringLiteral("Alho"),
                                                         QStringLiteral("Cebola"),
                                                         QStringLiteral("Bacon"),
                                                         QStringLiteral("Calabresa"),
                                                         QStringLiteral("Presunto"),
                                                         QStringLiteral("Azeitona"),
                                                         QStringLiteral("Ervilha"),
                                                         QStringLiteral("Milho"),
                                                         QStringLiteral("Pimenta"),
                                                         QStringLiteral("Cheiro Verde"),
                                                         QStringLiteral("Brócolis"),
                                                         QStringLiteral("Queijo"),
                                                         QStringLiteral("Orégano"),
                                                         QStringLiteral("Uva Passa"),
                                                         QStringLiteral("Palmito")};
    return captions;
}

// An empty list means the design captions. Otherwise the list replaces them all: with two
// descriptions, the first two ingredients get those names and the rest become unavailable.
// Descriptions beyond kIngredients are ignored.
std::array<QString, kIngredients> IngredientCaptions(const QStringList& descriptions)
{
    std::array<QString, kIngredients> out;
    for (int i = 0; i < kIngredients; ++i)
        out[size_t(i)] = descriptions.isEmpty()    ? DesignCaptions()[size_t(kFirstIngredient + i)]
                         : i < descriptions.size() ? descriptions[i]
                                                   : kUnavailable;
    return out;
}

// Toggle 0 covers the sauces, and each later toggle covers three consecutive ingredients: toggle 2
// gives kFirstIngredient + 3, + 4 and + 5. The number is not checked, so callers pass 0 to
// kToggles - 1.
QList<int> ToggleMembers(int toggle)
{
    QList<int> m;
    if (toggle == 0)
        for (int i = 0; i < kSauces; ++i) m << kFirstSauce + i;
    else
        for (int i = 0; i < 3; ++i) m << kFirstIngredient + (toggle - 1) * 3 + i;
    return m;
}

// Disabling a box also drops its tick, so an unavailable item cannot be saved. A box that becomes
// available again comes back unticked, and the toggles are left as they were.
void ApplyCaptions(TState& s, const std::array<QString, kBoxes>& captions)
{
    for (int b = 0; b < kBoxes; ++b) {
        s.Enabled[size_t(b)] = captions[size_t(b)] != kUnavailable;
        if (!s.Enabled[size_t(b)]) s.Ticked[size_t(b)] = false;
    }
}

namespace {

// A toggle stays ticked only while every box of its group that can be ticked is.
void UntickIncompleteToggles(TState& s)
{
    // This can clear a toggle but not set one, so ticking the last missing box by hand leaves the
    // toggle off. A group with no enabled box keeps its toggle as it is.
    for (int t = 0; t < kToggles; ++t)
        for (int b : ToggleMembers(t))
            if (s.Enabled[size_t(b)] && !s.Ticked[size_t(b)]) s.Toggles[size_t(t)] = false;
}

} // namespace

void ClickBox(TState& s, int box)
{
    if (box < 0 || box >= kBoxes || !s.Enabled[size_t(box)]) return;
    s.Ticked[size_t(box)] = !s.Ticked[size_t(box)];
    // A ticked box contradicts letting the client assemble the dish, so that choice is withdrawn;
    // unticking a box leaves it alone.
    if (s.Ticked[size_t(box)]) s.ClientAssembles = false;
    UntickIncompleteToggles(s);
}

// Sets every enabled box of the group to the toggle's new state, so switching it off also removes
// ticks that were made one by one.
void ClickToggle(TState& s, int toggle)
{
    if (toggle < 0 || toggle >= kToggles) return;
    const bool on = !s.Toggles[size_t(toggle)];
    s.Toggles[size_t(toggle)] = on;
    for (int b : ToggleMembers(toggle))
        if (s.Enabled[size_t(b)]) s.Ticked[size_t(b)] = on;
    if (on) s.ClientAssembles = false;
}

// Switching on clears every tick and toggle, because Check then asks for no pasta, sauce or
// ingredient. Switching off does not bring the earlier ticks back.
void ClickClientAssembles(TState& s)
{
    s.ClientAssembles = !s.ClientAssembles;
    if (!s.ClientAssembles) return;
    s.Ticked.fill(false);
    s.Toggles.fill(false);
}

// ---- Sizes ------------------------------------------------------------------------------------

namespace {
// The index is the size number held in a dish, and the stored text is built from these values.
// Changing a number makes SizeOfText return -1 for rows saved with the old one.
constexpr int kGrams[kSizes] = {500, 800, 850, 1200};
}

int SizeGrams(int size) { return size >= 0 && size < kSizes ? kGrams[size] : 0; }

QString SizeText(int size) { return size >= 0 && size < kSizes ? QStringLiteral("%1GR").arg(kGrams[size]) : QString(); }

// Matches the whole text after trimming: " 800GR " gives 1, while "800" gives -1.
int SizeOfText(const QString& stored)
{
    for (int s = 0; s < kSizes; ++s)
        if (stored.trimmed() == SizeText(s)) return s;
    return -1;
}

int SizeOfProductName(const QString& name)
{
    int found = -1;
    // Runs from the last size to the first, so the lowest matching index wins: a name holding both
    // 800 and 1200 gives 1.
    for (int s = kSizes - 1; s >= 0; --s)
        if (name.contains(QString::number(kGrams[s]))) found = s;
    return found;
}

// Looks for an active product whose name starts with MACARRÃO and contains the grams, and takes
// the first row returned. An unknown size or no match gives an empty optional.
std::optional<TSizeProduct> SizeProduct(TDatabase& db, int size)
{
    if (size < 0 || size >= kSizes) return std::nullopt;
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("select produtos.cod_produto,produtos.vl_venda,produtos.nome_produto"));
    q.SQL.Add(QStringLiteral("from produtos where produtos.nome_produto like 'MACARRÃO%'"));
    q.SQL.Add(QStringLiteral("and produtos.nome_produto like :pTamanho"));
    q.SQL.Add(QStringLiteral("and produtos.status='ATIVO'"));
    // The outer percent signs survive arg() and act as LIKE wildcards: size 0 searches for
    // "%500%".
    q.ParamByName(QStringLiteral("pTamanho")).SetAsString(QStringLiteral("%%1%").arg(kGrams[size]));
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    TSizeProduct p;
    p.Code = q.Fields(0)->AsInteger();
    p.Price = rtl::Currency(q.Fields(1)->AsFloat());
    p.Name = q.Fields(2)->AsString();
    return p;
}

// ---- Quantity ---------------------------------------------------------------------------------

int QuantityOf(const QString& text)
{
    // Blank or unreadable text counts as 1, but a readable number is returned as it is, so "0"
    // stays 0 and Check can refuse it.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 1;
}

// Unreadable text restarts at "1" whatever the step. There is no lower limit: "1" stepped by -1
// gives "0", which is refused on saving.
QString StepQuantity(const QString& text, int delta)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? QString::number(n + delta) : QStringLiteral("1");
}

// ---- Saving -----------------------------------------------------------------------------------

TRefusal Check(const TState& s, int size, const QString& quantityText)
{
    // Looks for a tick within one group, given its first box and its length.
    auto any = [&](int first, int count) {
        for (int b = first; b < first + count; ++b)
            if (s.Ticked[size_t(b)]) return true;
        return false;
    };
    // A dish the client assembles skips the three choice checks but still needs a size and a
    // quantity. The first failing check decides both the message and where the focus goes.
    if (!s.ClientAssembles) {
        if (!any(0, kPastas)) return {QStringLiteral("Favor selecionar a menos 1 tipo de passa!"), TFocus::FirstPasta};
        if (!any(kFirstSauce, kSauces))
            return {QStringLiteral("Favor selecionar a menos 1 tipo de molho!"), TFocus::FirstSauce};
        if (!any(kFirstIngredient, kIngredients))
            return {QStringLiteral("Favor selecionar a menos 1 tipo de ingrediente!"), TFocus::FirstIngredient};
    }
    if (size < 0 || size >= kSizes) return {QStringLiteral("Favor selecionar o tamaho!"), TFocus::Size};
    if (QuantityOf(quantityText) < 1) return {QStringLiteral("Favor informar a quantidade!"), TFocus::Quantity};
    // An empty Message means the dish is accepted; Save tests exactly that.
    return {};
}

// The order is a contract: two keys, then the boxes in box order, then size, quantity and note.
// Box b is therefore column b + 2, which Repeat relies on, and InsertValues must list its values
// in the same order.
QStringList InsertColumns()
{
    QStringList c{QStringLiteral("NOTA_FISCAL"), QStringLiteral("COD_VENDAITEM")};
    for (int i = 1; i <= kPastas; ++i) c << QStringLiteral("MACARRAO_MASSA%1").arg(i);
    for (int i = 1; i <= kSauces; ++i) c << QStringLiteral("MACARRAO_MOLHO%1").arg(i);
    for (int i = 1; i <= kIngredients; ++i) c << QStringLiteral("MACARRAO_INGREDIENTE%1").arg(i);
    c << QStringLiteral("MACARRAO_TAMANHO") << QStringLiteral("MACARRAO_QTDE") << QStringLiteral("MACARRAO_OBS");
    return c;
}

QVariantList InsertValues(const TDish& dish, int notaFiscal, int codVendaItem)
{
    QVariantList v{notaFiscal, codVendaItem};
    // A ticked box stores its caption in capitals and an unticked one stores NULL; Repeat later
    // reads any non-blank text as a tick.
    for (int b = 0; b < kBoxes; ++b)
        v << (dish.State.Ticked[size_t(b)] ? QVariant(dish.Captions[size_t(b)].toUpper()) : QVariant());
    const QString note = dish.Note.trimmed().isEmpty() ? QString() : dish.Note.toUpper();
    v << SizeText(dish.Size) << QuantityOf(dish.Quantity) << (note.isEmpty() ? QVariant() : QVariant(note));
    return v;
}

// A macarraoCodigo above 0 updates that row and keeps codVendaItem; otherwise a new row is
// inserted under a freshly generated line code. A refused dish returns before the database is
// touched.
TSaveResult Save(TDatabase& db, const TDish& dish, int notaFiscal, TAcaiItems* item, int macarraoCodigo,
                 int codVendaItem)
{
    TSaveResult r;
    r.Refusal = Check(dish.State, dish.Size, dish.Quantity);
    if (!r.Refusal.Message.isEmpty()) return r;
    const bool stored = macarraoCodigo > 0;
    const int quantity = QuantityOf(dish.Quantity);
    // Unit price times quantity: 2 dishes at 20.00 give 40.00, written below as both the sold and
    // the gross value, while VL_UNIT stays 20.00.
    const rtl::Currency total = dish.UnitPrice * quantity;
    TTransactionGuard guard(&db, QStringLiteral("macarrao"));
    r.CodVendaItem =
        stored ? codVendaItem
               : db.QueryValue(QStringLiteral(
                                   "select CAST(gen_id(GEN_VENDAITEM_ID,1) AS INTEGER) AS SEQUENCIA from RDB$DATABASE"))
                     .toInt();
    const QStringList columns = InsertColumns();
    const QVariantList values = InsertValues(dish, notaFiscal, r.CodVendaItem);
    TQuery q(&db);
    if (stored) {
        QStringList sets;
        // Starts at 2 to leave the two key columns of a stored row unchanged. Parameters are
        // numbered from 1, so columns[2] binds to :p3, matching the loop that sets the values.
        for (int i = 2; i < columns.size(); ++i) sets << columns[i] + QStringLiteral("=:p%1").arg(i + 1);
        q.SQL.Add(QStringLiteral("UPDATE CAD_MACARRAO SET ") + sets.join(QLatin1Char(',')));
        q.SQL.Add(QStringLiteral("WHERE CAD_MACARRAO.MACARRAO_CODIGO=:pID"));
        q.ParamByName(QStringLiteral("pID")).SetAsInteger(macarraoCodigo);
        for (int i = 2; i < values.size(); ++i) q.ParamByName(QStringLiteral("p%1").arg(i + 1)).SetValue(values[i]);
    } else {
        QStringList keys;
        for (int i = 1; i <= columns.size(); ++i) keys << QStringLiteral(":p%1").arg(i);
        q.SQL.Add(QStringLiteral("INSERT INTO CAD_MACARRAO (") + columns.join(QLatin1Char(',')) + QLatin1Char(')'));
        q.SQL.Add(QStringLiteral("VALUES (") + keys.join(QLatin1Char(',')) + QLatin1Char(')'));
        for (int i = 0; i < values.size(); ++i) q.ParamByName(QStringLiteral("p%1").arg(i + 1)).SetValue(values[i]);
    }
    q.ExecSQL();
    guard.Commit();
    // The row is written before the line, and the line takes the dish once the row is stored: its
    // screen's handlers run on the line's values and post, never inside the row's transaction. A
    // line the point of sale does not store leaves the row.
    if (item && (!stored || item->Find(codVendaItem))) {
        // A stored line is opened here and posted below. A new line only receives its fields, so
        // opening and posting it is left to the caller.
        if (stored) item->Edit();
        else item->SetField(QStringLiteral("COD_VENDAITEM"), r.CodVendaItem);
        item->SetField(QStringLiteral("VENDAITEM_MARACARRAO"), 1);
        item->SetField(QStringLiteral("QTDE"), quantity);
        item->SetField(QStringLiteral("VL_UNIT"), dish.UnitPrice.ToDouble());
        item->SetField(QStringLiteral("VL_VENDIDO"), total.ToDouble());
        item->SetField(QStringLiteral("VL_BRUTO"), total.ToDouble());
        // Without a product the line keeps the code and description it already has.
        if (dish.Product) {
            item->SetField(QStringLiteral("COD_PRODUTO"), dish.Product->Code);
            item->SetField(QStringLiteral("SERVICO"), dish.Product->Name);
        }
        if (stored) item->Post();
    }
    r.Saved = true;
    return r;
}

// ---- The last dish ----------------------------------------------------------------------------

int LastDish(TDatabase& db, int notaFiscal, const QString& telephone)
{
    // The number is searched in three forms, so a sale matches whichever of them its telephone was
    // saved in.
    const cadVendaMercadoRules::TPhoneForms phones = cadVendaMercadoRules::PhoneForms(telephone);
    TQuery q(&db);
    // Takes the highest dish code from this sale or from other sales with the same telephone.
    // Those others must be not excluded, have a delivery place and a total above zero; this sale's
    // own dishes need none of that.
    q.SQL.Add(QStringLiteral("select max(cad_macarrao.macarrao_codigo) from cad_macarrao"));
    q.SQL.Add(QStringLiteral("where cad_macarrao.nota_fiscal=:pNotaFiscal"));
    q.SQL.Add(QStringLiteral("or cad_macarrao.nota_fiscal in"));
    q.SQL.Add(QStringLiteral("(select venda.nota_fiscal "));
    q.SQL.Add(QStringLiteral(
        "from venda where ((VENDA_ENTREGAR_TELEFONE=:pTelefone)or(VENDA_ENTREGAR_TELEFONE=:pTelefone2)or("
        "VENDA_ENTREGAR_TELEFONE=:pTelefone3)) and venda.excluido is null"));
    q.SQL.Add(QStringLiteral("and venda.nota_fiscal<>:pNotaFiscal"));
    q.SQL.Add(QStringLiteral("and coalesce(venda.venda_entregar_local,'')<>''"));
    q.SQL.Add(QStringLiteral("and venda.total_bruto>0"));
    q.SQL.Add(QStringLiteral("and excluido is null)"));
    q.ParamByName(QStringLiteral("pNotaFiscal")).SetAsInteger(notaFiscal);
    q.ParamByName(QStringLiteral("pTelefone")).SetAsString(phones.Typed);
    q.ParamByName(QStringLiteral("pTelefone2")).SetAsString(phones.WithoutDigit);
    q.ParamByName(QStringLiteral("pTelefone3")).SetAsString(phones.WithNine);
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0)->AsInteger();
}

// Loads a stored dish over the given one; if the row does not exist, it returns false with the
// dish untouched. The quantity is left alone, which is why Reopen reads it separately.
bool Repeat(TDatabase& db, int macarraoCodigo, TDish& dish)
{
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("select * from cad_macarrao"));
    q.SQL.Add(QStringLiteral("where cad_macarrao.macarrao_codigo=:pID"));
    q.ParamByName(QStringLiteral("pID")).SetAsInteger(macarraoCodigo);
    q.Open();
    if (q.IsEmpty()) return false;
    TState& s = dish.State;
    // Ingredient ticks are cleared first so that only the stored ones remain. Pasta and sauce
    // ticks are not cleared at this step; stored ones are added to them.
    for (int b = kFirstIngredient; b < kBoxes; ++b) s.Ticked[size_t(b)] = false;
    const QStringList columns = InsertColumns();
    bool anyPasta = false;
    for (int b = 0; b < kBoxes; ++b) {
        const bool filled = !q.FieldByName(columns[b + 2])->AsString().trimmed().isEmpty();
        // An item that is now unavailable is not ticked, yet a stored pasta still counts for
        // anyPasta below, so the dish is not mistaken for one the client assembles.
        if (filled && s.Enabled[size_t(b)]) s.Ticked[size_t(b)] = true;
        if (filled && b < kPastas) anyPasta = true;
    }
    if (!anyPasta) {
        // A row without pasta is taken as assembled by the client. Setting the flag to false first
        // makes the click switch it on whatever it was before, and the click also clears every
        // tick just loaded.
        s.ClientAssembles = false;
        ClickClientAssembles(s);
    } else s.ClientAssembles = false;
    // Toggles are not stored, so one left on from before is cleared when its group is no longer
    // complete; a complete group does not switch its toggle on.
    for (int t = 0; t < kToggles; ++t) {
        bool all = true;
        for (int b : ToggleMembers(t))
            if (s.Enabled[size_t(b)] && !s.Ticked[size_t(b)]) all = false;
        if (!all) s.Toggles[size_t(t)] = false;
    }
    const QString note = q.FieldByName(QStringLiteral("MACARRAO_OBS"))->AsString();
    // A blank stored note keeps the note already in the dish.
    if (!note.trimmed().isEmpty()) dish.Note = note;
    // Size text that matches no current size gives -1, and Check then asks for a size before
    // saving.
    dish.Size = SizeOfText(q.FieldByName(QStringLiteral("MACARRAO_TAMANHO"))->AsString());
    return true;
}

// Repeats the row and also restores its quantity, for editing that same dish. The value passes
// through QuantityOf, so an empty one becomes "1".
bool Reopen(TDatabase& db, int macarraoCodigo, TDish& dish)
{
    if (!Repeat(db, macarraoCodigo, dish)) return false;
    dish.Quantity = QString::number(QuantityOf(
        db.QueryValue(QStringLiteral("select cast(macarrao_qtde as integer) from cad_macarrao where macarrao_codigo=?"),
                      {macarraoCodigo})
            .toString()));
    return true;
}

} // namespace cadMontaMacarraoRules
