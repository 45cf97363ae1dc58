/*
 * Holds the ticket rules that need no screen: the event and ticket types kept in an INI file, the
 * bank account list, the payment check, the layout of the printed tickets and the booking of a
 * payment. The functions keep nothing between calls; the INI path or the database comes from the
 * caller. Book is the one that writes money rows: the receivables come first, and the cash and
 * bank movements then carry the key of the paid one, all within one TClubAction.
 */
#include "leisure/club/cadIngressoRules.h"

#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/IniFiles.h"

namespace cadIngressoRules {

namespace {

// Shared by the event and the list of ticket types. The event's own type is the key TIPO and the
// list uses TIPO1, TIPO2 and so on, so the two do not collide.
const QString kSection = QStringLiteral("INGRESSO");

} // namespace

// Values stay texts exactly as stored, the price and quantity included. A missing key reads as an
// empty text, so a new file gives an empty event.
TEvent ReadEvent(const QString& iniPath)
{
    rtl::TIniFile ini(iniPath);
    auto read = [&](const char* key) { return ini.ReadString(kSection, QLatin1String(key), QString()); };
    TEvent e;
    e.Data = read("DATA");
    e.Evento = read("EVENTO");
    e.Atracao = read("ATRACAO");
    e.Local = read("LOCAL");
    e.Tipo = read("TIPO");
    e.Valor = read("VALOR");
    e.Qtde = read("QTDE");
    return e;
}

void WriteEvent(const QString& iniPath, const TEvent& e)
{
    rtl::TIniFile ini(iniPath);
    // The pairs hold pointers, so the texts are not copied. The keys must stay the same as those
    // in ReadEvent, or a value saved here is not found again.
    for (const auto& [key, value] :
         {std::pair{"DATA", &e.Data}, std::pair{"EVENTO", &e.Evento}, std::pair{"ATRACAO", &e.Atracao},
          std::pair{"LOCAL", &e.Local}, std::pair{"TIPO", &e.Tipo}, std::pair{"VALOR", &e.Valor},
          std::pair{"QTDE", &e.Qtde}})
        ini.WriteString(kSection, QLatin1String(key), *value);
}

QStringList ReadTicketTypes(const QString& iniPath)
{
    rtl::TIniFile ini(iniPath);
    QStringList types;
    for (int i = 1; i <= kMaxTicketTypes; ++i) {
        // Blank slots are skipped, so the list closes up. With TIPO1 and TIPO3 filled and TIPO2
        // empty it has two entries, and writing it back moves the second one to TIPO2.
        const QString t = ini.ReadString(kSection, QStringLiteral("TIPO%1").arg(i), QString()).trimmed();
        if (!t.isEmpty()) types << t;
    }
    return types;
}

void WriteTicketTypes(const QString& iniPath, const QStringList& types)
{
    rtl::TIniFile ini(iniPath);
    // Goes through all the slots and blanks those past the end of the list; otherwise a shortened
    // list would leave old types behind. Entries beyond kMaxTicketTypes are not written.
    for (int i = 1; i <= kMaxTicketTypes; ++i)
        ini.WriteString(kSection, QStringLiteral("TIPO%1").arg(i), i <= types.size() ? types[i - 1] : QString());
}

QString BankAccountText(const QString& bank, const QString& holder, const QString& agency, const QString& agencyDigit,
                        const QString& account, const QString& accountDigit)
{
    // Gives, for example, "BANK - HOLDER - AG:123 DÍG:4 CONTA:567 DÍG:8". Only the agency digit is
    // optional: when it is empty, its label goes as well.
    QString text = bank + QStringLiteral(" - ") + holder + QStringLiteral(" - AG:") + agency;
    if (!agencyDigit.isEmpty()) text += QStringLiteral(" DÍG:") + agencyDigit;
    return text + QStringLiteral(" CONTA:") + account + QStringLiteral(" DÍG:") + accountDigit;
}

QList<TBankAccount> BankAccounts(TDatabase& db)
{
    QList<TBankAccount> accounts;
    // The inner join leaves out an account whose bank is not in BANCOS. The rows are read by
    // position below, so the order of the selected columns matters.
    const QList<QVariantList> rows = data::CachedRows(
        db, QStringLiteral("SELECT c.COD_CONTAS_EMPRESA, b.BANCO, c.TITULAR, c.AGENCIA, c.DIGITO, c.CONTA, c.DIGITO2 "
                           "FROM CONTAS_EMPRESAS c JOIN BANCOS b ON b.COD_BANCO = c.COD_BANCO ORDER BY b.BANCO"));
    for (const QVariantList& r : rows)
        accounts << TBankAccount{r[0].toInt(),
                                 BankAccountText(r[1].toString(), r[2].toString(), r[3].toString(),
                                                 r[4].toString().trimmed(), r[5].toString(), r[6].toString())};
    return accounts;
}

TPaymentCheck CheckPayments(bool profileA, const TPayments& p, rtl::Currency ticketValue)
{
    // Outside profile A nothing is checked, not even that a value was given. Within it a missing
    // value is told apart from one that is too low: for a ticket of 50.00, a total of 49.99 is
    // Short, while 50.00 or 60.00 is Ok.
    if (!profileA) return TPaymentCheck::Ok;
    if (!p.Any()) return TPaymentCheck::NoValue;
    return p.Total() < ticketValue ? TPaymentCheck::Short : TPaymentCheck::Ok;
}

QString PaymentMessage(TPaymentCheck check)
{
    switch (check) {
    case TPaymentCheck::NoValue: return QStringLiteral("Favor informar um valor!");
    case TPaymentCheck::Short: return QStringLiteral("Favor informar o valor recebido corretamente!");
    case TPaymentCheck::Ok: break;
    }
    return {};
}

QList<print::TReceipt> Tickets(const TTicketText& t, const QStringList& names, int copies)
{
    QList<print::TReceipt> out;
    // Without names a single empty one stands in, so the copies are still printed, just without
    // the customer lines. Two names and three copies give six receipts; zero copies give none.
    const QStringList people = names.isEmpty() ? QStringList{QString()} : names;
    auto caption = [](print::TReceipt& r, const QString& text) {
        r.Size = 12;
        r.Bold = true;
        r.Add(text);
    };
    auto value = [](print::TReceipt& r, const QString& text) {
        r.Size = 10;
        r.Bold = false;
        r.Add(text);
    };
    for (const QString& name : people) {
        for (int copy = 0; copy < copies; ++copy) {
            print::TReceipt r;
            if (!t.LogoFile.isEmpty()) r.AddImage(t.LogoFile); // a missing logo leaves the picture out
            if (!name.isEmpty()) {
                caption(r, QStringLiteral("Cliente"));
                value(r, name);
            }
            if (!t.Event.Evento.isEmpty()) caption(r, t.Event.Evento);
            caption(r, QStringLiteral("Data"));
            value(r, t.Event.Data);
            if (!t.Event.Atracao.isEmpty()) {
                caption(r, QStringLiteral("Atração"));
                value(r, t.Event.Atracao);
            }
            caption(r, QStringLiteral("Tipo Ingresso"));
            value(r, t.Event.Tipo);
            caption(r, QStringLiteral("Local"));
            value(r, t.Event.Local);
            caption(r, QStringLiteral("Valor"));
            // The price has a size of its own, so it does not go through value. Bold stays off
            // from here down to the footer, and only the size changes again.
            r.Size = 14;
            r.Bold = false;
            r.Add(QStringLiteral("R$ ") + t.Valor);
            for (int i = 0; i < 3; ++i) r.Add(QString());
            r.Add(QStringLiteral("--------------------------"));
            r.Size = 11;
            r.Add(QStringLiteral("AUTORIZADO POR ") + t.User);
            r.Add(QString());
            r.Add(QString());
            r.Size = 10;
            r.Add(t.Footer);
            out << r;
        }
    }
    return out;
}

TBooked Book(TDatabase& db, const TBooking& b)
{
    using rtl::Currency;
    TBooked out;
    const TPayments& p = b.Payments;
    const bool onCredit = p.APrazo > Currency();
    const rtl::TDateTime now = b.Writer.Now;
    // A sale with a part on credit falls due one month after today, otherwise today. IncMonth
    // keeps to the end of a shorter month, so 31 January becomes 28 or 29 February.
    const rtl::TDateTime due = onCredit ? rtl::IncMonth(rtl::DateOf(now), 1) : rtl::DateOf(now);
    const QVariant customer = b.Customer ? QVariant(*b.Customer) : QVariant();
    cadContratoClubeRules::TClubAction action(db, QStringLiteral("ingressos"));

    // Builds either the paid or the open receivable. With 30.00 in cash and 20.00 on credit, the
    // paid row has 30.00, "S" and a payment date; the open row has 20.00, "N" and zero in every
    // payment form. RECEBER_APRAZO is "S" on both, as it describes the sale and not the row.
    auto receivable = [&](bool paid) {
        MoneyRows::TReceivable r;
        r.Key = int(db.GenId(QStringLiteral("GEN_RECEBER_ID")));
        if (b.Customer) r.Cliente = *b.Customer;
        r.Parcela = 1;
        r.Vencimento = due;
        r.Venda = now;
        r.Descricao = QStringLiteral("INGRESSO");
        r.Recebida = paid ? QStringLiteral("S") : QStringLiteral("N");
        r.Valor = paid ? p.Paid() : p.APrazo;
        r.Departamento = b.Department;
        r.Setor = -16;
        r.Ecf = b.Writer.Ecf;
        r.Usuario = b.Writer.User;
        MoneyRows::TColumns& m = r.More;
        m.Set("DT_PROGRAMACAO", MoneyRows::When(due));
        if (paid) m.Set("DT_PGTO", MoneyRows::When(now));
        m.Set("VL_DESCONTO", 0).Set("VL_JUROS", 0);
        m.Set("VL_REC_DINHEIRO", MoneyRows::Money(paid ? p.Dinheiro : Currency()));
        m.Set("VL_REC_BANCO", MoneyRows::Money(paid ? p.Debito : Currency()));
        m.Set("VL_CARTAO_CREDITO", MoneyRows::Money(paid ? p.Credito : Currency()));
        m.Set("VL_REC_CHEQUE", MoneyRows::Money(paid ? p.Cheque : Currency()));
        m.Set("VL_REC_OUTROS", MoneyRows::Money(paid ? p.MultVale : Currency()));
        m.Set("VL_RECEBER", MoneyRows::Money(*r.Valor));
        for (const char* zero :
             {"VL_TROCO_DINHEIRO", "VL_TROCO_CHEQUE", "VL_TROCO_BANCO", "VL_RESTANTE", "VL_REC_DEPOSITO",
              "VL_REC_BOLETO", "VL_REC_CREDCLI", "VL_TROCO_CREDITO", "VL_REC_CONTRAVALE", "VL_TROCO_CONTRAVALE"})
            m.Set(zero, 0);
        m.Set("RECEBER_APRAZO", onCredit ? QStringLiteral("S") : QStringLiteral("N"));
        m.Set("RECEBER_NRPARCELAS", 1).Set("RECEBER_DIASVENC", 30).Set("REC_ADDCREDITO", QStringLiteral("S"));
        return MoneyRows::AddReceivable(db, r);
    };
    // Must run before the movements below, which copy out.PaidReceivable into RectoCodigo. A part
    // that is zero gets no receivable.
    if (p.Paid() > Currency()) action.Step(1, [&] { out.PaidReceivable = receivable(true); });
    if (onCredit) action.Step(2, [&] { out.OpenReceivable = receivable(false); });

    const QString description = b.TicketMode ? QStringLiteral("INGRESSO(S)") : QStringLiteral("CRÉDITO AO CLIENTE");
    // Adds one cash movement for a form of payment and skips a zero amount, so unused forms leave
    // no rows.
    auto cash = [&](const QString& form, Currency amount) {
        if (amount <= Currency()) return;
        action.Step(3, [&] {
            MoneyRows::TCashMovement m;
            m.Data = now;
            m.Descricao = description;
            m.Debito = Currency();
            m.Credito = amount;
            m.Forma = form;
            m.Setor = -16;
            m.Cliente = b.Customer;
            m.Departamento = b.Department;
            m.Ecf = b.Writer.Ecf;
            m.Usuario = b.Writer.User;
            m.RectoCodigo = out.PaidReceivable;
            m.More.Set("PARCELA", 1);
            MoneyRows::AddCash(db, m);
        });
    };
    // Works like cash, but the movement goes to the bank account chosen in b.Account.
    auto bank = [&](const QString& form, Currency amount) {
        if (amount <= Currency()) return;
        action.Step(4, [&] {
            MoneyRows::TBankMovement m;
            m.Conta = b.Account;
            m.Data = now;
            m.Descricao = description;
            m.Debito = Currency();
            m.Credito = amount;
            m.Forma = form;
            m.Setor = -16;
            m.Cliente = b.Customer;
            m.Departamento = b.Department;
            m.Ecf = b.Writer.Ecf;
            m.Usuario = b.Writer.User;
            m.RectoCodigo = out.PaidReceivable;
            m.More.Set("PARCELA", 1);
            MoneyRows::AddBank(db, m);
        });
    };
    // Money, cheques and MultVale go to the cash book, and both kinds of card to the bank. The
    // part on credit has no movement here; it exists only as the open receivable.
    cash(QStringLiteral("DINHEIRO"), p.Dinheiro);
    cash(QStringLiteral("CHEQUE"), p.Cheque);
    cash(QStringLiteral("ONLINE"), p.MultVale);
    bank(QStringLiteral("CARTÃO DÉBITO"), p.Debito);
    bank(QStringLiteral("CARTÃO CRÉDITO"), p.Credito);
    out.Action = action.Finish();
    // The keys were set while the steps ran, so after a failure they are put back to 0 and the
    // caller does not take them for booked rows.
    if (!out.Action.Ok) out.PaidReceivable = out.OpenReceivable = 0;
    return out;
}

} // namespace cadIngressoRules
