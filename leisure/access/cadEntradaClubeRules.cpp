/*
 * Decides whether a person may enter the club and speaks with the turnstiles about it. Conferencia
 * reads the customer, contract, invoices, skin exam and card, and returns coloured indicators, a
 * display text and whether to release. The 8X functions recognise incoming frames, find the card's
 * owner and wrap that text into a reply, while TPendingPassage holds a released member until the
 * arm turns. Passages are then logged, listed or deleted in CAD_ACESSOCLUB. The rest names the 7X
 * events, marks the turnstile as taken and keeps the settings in an ini file. Profile A and
 * profile B follow different rules throughout.
 */
#include "leisure/access/cadEntradaClubeRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"

#include <QDate>
#include <QDateTime>

namespace cadEntradaClubeRules {

namespace {

// The missing space is needed: the display has two lines of 16 characters, and "Favor comparecer"
// is exactly 16, so the second line starts with "na Administração". The "!" is character 33 and is
// not shown.
const QString kFavor = QStringLiteral("Favor comparecerna Administração!");
const QString kNotMember = QStringLiteral("Pendente - Não é associado");

// Gives 0 for a NULL, and 0 means "no date" in the rest of the code, which tests dates with > 0
// before comparing them.
rtl::TDateTime DateValue(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return 0;
    if (v.typeId() == QMetaType::QDate) return rtl::QDateToDateTime(v.toDate());
    if (v.typeId() == QMetaType::QDateTime) return rtl::QDateTimeToDateTime(v.toDateTime());
    return v.toDouble(); // the engine's dates come as day numbers
}

QVariant DateParam(rtl::TDateTime d) { return rtl::DateTimeToQDateTime(d); }

// For a code without a customer row Found is false and the texts stay empty, so neither test below
// is true.
struct TPerson {
    bool Found = false;
    QString Name, Blocked, Status, Remarks;
    rtl::TDateTime Birth = 0;
    bool IsBlocked() const { return Blocked == QLatin1String("S"); }
    bool IsInactive() const { return Status == QLatin1String("INATIVO"); }
};

TPerson ReadPerson(TDatabase& db, int code)
{
    TPerson p;
    // The values are taken by position, so the column order of the SELECT and the indexes below
    // have to change together.
    const QVariantList r = data::CachedRow(
        db,
        QStringLiteral("SELECT COD_CLIENTE, NOME_RAZAO, PRECOPRODUTO, CLI_BLOQUEADO, CLI_STATUS, OBSERVACAO, "
                       "DT_NASCIMENTO FROM CLIENTES WHERE COD_CLIENTE = ?"),
        {code});
    if (r.isEmpty()) return p;
    p.Found = true;
    p.Name = r[1].toString();
    p.Blocked = r[3].toString().trimmed();
    p.Status = r[4].toString().trimmed();
    p.Remarks = r[5].toString();
    p.Birth = DateValue(r[6]);
    return p;
}

// A missing customer and a NULL group both give -1, which matches no group compared with here.
int GroupOf(TDatabase& db, int code)
{
    const QVariant g =
        data::CachedValue(db, QStringLiteral("SELECT GRUPOCLI_CODIGO FROM CLIENTES WHERE COD_CLIENTE = ?"), {code});
    return g.isNull() ? -1 : g.toInt();
}

// A text and whether it opens the turnstile, set together so the two never disagree.
struct TText {
    QString Text;
    bool Release = false;
    void Set(const QString& t, bool release)
    {
        Text = t;
        Release = release;
    }
};

} // namespace

// Sets captions only; the colours stay at the defaults of TIndicator.
TIndicators WaitingIndicators()
{
    TIndicators i;
    i.Contract.Caption = QStringLiteral("Aguardando - Vencimento Contrato");
    i.Invoices.Caption = QStringLiteral("Aguardando - Faturas");
    i.Card.Caption = QStringLiteral("Aguardando - Carteirinha");
    i.Exam.Caption = QStringLiteral("Aguardando - Exame de Pele");
    i.Kind.Caption = QStringLiteral("Aguardando - Convidado");
    return i;
}

// The checks run in a fixed order and share one text: a later Set replaces an earlier one, so the
// order of the blocks is part of the rules. The greeting at the end is written only if no check
// left a text. An indicator is painted even when its switch is off; the switch mostly picks red
// over orange and lets the check write its text.
TDecision Conferencia(TDatabase& db, const TDecisionInput& in)
{
    TDecision d;
    // Starts from the earlier indicators because some paths leave one untouched: profile B does
    // not check exam or card, and a guest who is not a child gets no new Kind.
    d.Indicators = in.Previous;
    TText text;
    const int code = in.Code;
    const TSwitches& sw = in.Switches;
    const rtl::TDateTime today = rtl::DateOf(in.Now);
    TIndicators& ind = d.Indicators;
    int holder = 0;
    rtl::TDateTime entryDate = 0;

    // Lookup.
    bool found = false;
    if (in.ProfileB) {
        const QVariantList r = data::CachedRow(
            db,
            QStringLiteral(
                "SELECT COD_CLIENTE, GRUPOCLI_CODIGO, CLI_CODIGO_CONVENIO FROM CLIENTES WHERE COD_CLIENTE = ?"),
            {code});
        if (!r.isEmpty()) {
            found = true;
            // In profile B the person is their own holder; the row's COD_CLIENTE is the code that
            // was asked for.
            holder = r[0].toInt();
            const int covenant = r[2].isNull() ? 0 : r[2].toInt();
            // With an agreement code the invoices of that customer are checked instead of the
            // person's own.
            d.SelectedMember = covenant != 0 ? covenant : code;
            d.FeeExempt = !r[1].isNull() && r[1].toInt() == 12;
            // The exemption counts if either the person or the selected member is in group 12; the
            // second lookup is skipped when the first already decides.
            if (!d.FeeExempt) d.FeeExempt = GroupOf(db, *d.SelectedMember) == 12;
        }
    } else {
        // A person may have several dependent rows; the highest DEPENDENTESCLUB_CODIGO, the newest
        // row, decides.
        const QVariantList r = data::CachedRow(
            db,
            QStringLiteral("SELECT FIRST 1 COD_CLIENTE, DEPENDENTESCLUB_CONVIDADO, DEPENDENTESCLUB_PARENTE, "
                           "DEPENDENTESCLUB_NOVAENTRADA FROM CAD_DEPENDENTESCLUB WHERE COD_CLIENTE_DEP = ? "
                           "ORDER BY DEPENDENTESCLUB_CODIGO DESC"),
            {code});
        if (!r.isEmpty()) {
            found = true;
            entryDate = rtl::DateOf(DateValue(r[3]));
            d.Guest = !r[1].isNull() && r[1].toInt() == 1;
            d.Relative = r[2].toString().trimmed() == QStringLiteral("SIM");
            // Guests and relatives keep holder 0, so the contract and invoice queries below run
            // for code 0 and not for the member who brought them.
            if (!d.Guest && !d.Relative) holder = r[0].toInt();
        }
    }

    // An unknown code overwrites all five indicators and leaves before Member is set, so nothing
    // from the previous person remains on show.
    if (!found) {
        for (TIndicator* i : {&ind.Contract, &ind.Invoices, &ind.Card, &ind.Exam, &ind.Kind}) {
            i->Color = kNeutral;
            i->Caption = kNotMember;
        }
        d.Text = kFavor;
        return d;
    }
    d.Member = true;

    // Blocks.
    if (!d.Guest && !d.Relative) {
        // The holder is looked at first, because a blocked or inactive holder stops the dependents
        // too. The name shown is then that of the person at the turnstile, while the remarks are
        // the holder's.
        const TPerson h = ReadPerson(db, holder);
        d.MemberName = h.Name;
        if (h.IsBlocked() || h.IsInactive()) {
            const TPerson m = ReadPerson(db, code);
            d.MemberName = m.Name;
            d.Remarks = {m.IsInactive() ? QStringLiteral("Cadastro Inativo!") : QStringLiteral("Cadastro Bloqueado!"),
                         QString(), h.Remarks};
            d.RemarksShown = true;
            text.Set(kFavor, false);
            d.Denied = true;
        }
    } else {
        // Guests and relatives are refused by card from the start; the entry-day step further down
        // can replace this text.
        const TPerson m = ReadPerson(db, code);
        d.MemberName = m.Name;
        d.Remarks = {d.Relative ? QStringLiteral("Acesso negado! Parente só com pulseira.")
                                : QStringLiteral("Acesso negado! Convidado só com pulseira."),
                     QString()};
        d.RemarksShown = true;
        text.Set(kFavor, false);
        d.Denied = true;
    }
    TPerson member;
    if (!d.Denied) {
        // The holder passed, so now the person's own record is tested; a dependent can be blocked
        // while the holder is not.
        member = ReadPerson(db, code);
        d.MemberName = member.Name;
        if (member.IsBlocked() || member.IsInactive()) {
            d.Remarks = {member.IsBlocked() ? QStringLiteral("Cliente Bloqueado!")
                                            : QStringLiteral("Cliente Inativado!"),
                         member.Remarks};
            d.RemarksShown = true;
            text.Set(kFavor, false);
            d.Denied = true;
        }
    } else {
        // Read in the denied case too, because the card check needs the birth date.
        member = ReadPerson(db, code);
    }

    // Contract.
    const rtl::TDateTime contractDue = rtl::DateOf(DateValue(data::CachedValue(
        db,
        QStringLiteral("SELECT MAX(C.CONTRATOCLUB_VENCIMENTO) FROM CAD_CONTRATOCLUB C WHERE C.COD_CLIENTE IN "
                       "(SELECT D.COD_CLIENTE FROM CAD_DEPENDENTESCLUB D WHERE D.COD_CLIENTE_DEP = ?)"),
        {holder})));
    const TColor contractPending = sw.Contrato ? kRed : kOrange;
    if (contractDue > 0 && today <= contractDue)
        ind.Contract = {kLime, QStringLiteral("Autorizado - Vencimento Contrato")};
    else
        ind.Contract = {contractPending, contractDue > 0 ? QStringLiteral("Pendente - Vencimento Contrato")
                                                         : QStringLiteral("Pendente - Sem Contrato")};

    // Invoices.
    const int invoicesOf = in.ProfileB ? d.SelectedMember.value_or(code) : holder;
    // The oldest open bill that was not deleted. Profile A counts only bills tied to a club
    // contract, profile B all of them. No open bill gives 0.
    const rtl::TDateTime oldest = rtl::DateOf(DateValue(data::CachedValue(
        db,
        in.ProfileB
            ? QStringLiteral("SELECT MIN(DT_VENCIMENTO) FROM RECEBER WHERE COD_CLIENTE = ? AND BO_RECEBIDA = 'N' "
                             "AND USUARIO_EXCLUIU IS NULL")
            : QStringLiteral("SELECT MIN(DT_VENCIMENTO) FROM RECEBER WHERE COD_CLIENTE = ? AND BO_RECEBIDA = 'N' "
                             "AND USUARIO_EXCLUIU IS NULL AND CONTRATOCLUB_CODIGO > 0"),
        {invoicesOf})));
    const TColor invoicesPending = sw.Fatura ? kRed : kOrange;
    if (!in.ProfileB) {
        // A bill due today is not yet overdue. Having no contract at all counts as pending here
        // even if nothing is owed.
        if ((oldest > 0 && today > oldest) || contractDue <= 0) {
            if (sw.Fatura) text.Set(kFavor, false);
            ind.Invoices = {invoicesPending, QStringLiteral("Pendente - Faturas")};
        } else {
            ind.Invoices = {kLime, QStringLiteral("Autorizado - Faturas")};
        }
    } else {
        const QString days = FuncoesU::WholeDaysBetweenText(oldest, today);
        // Counted from the oldest due date: up to 14 days late passes without remark, 15 to 45
        // passes with a warning, later is refused. With a bill due on day 100, day 114 is clear
        // (115 > 114), day 115 warns, day 145 still warns (145 >= 145) and day 146 is refused. The
        // exemption is tested first and passes at any age.
        if (oldest <= 0 || oldest + 15 > today || d.FeeExempt) {
            ind.Invoices = {kLime, QStringLiteral("Autorizado - Faturas")};
        } else if (oldest + 45 >= today && days.toInt() < 60) {
            ind.Invoices = {kLime, QStringLiteral("Autorizado - ") + days + QStringLiteral(" Dia(S) em aberto")};
            // Five spaces fill "Você possui" up to 16 characters, so "fatura em aberto" starts the
            // second line. With the switch off no text is set and the usual greeting follows.
            if (sw.Fatura) text.Set(QStringLiteral("Você possui     fatura em aberto!"), true);
        } else {
            // Unlike profile A, the refusal does not depend on the switch; the switch only picks
            // red or orange.
            text.Set(kFavor, false);
            ind.Invoices = {invoicesPending,
                            QStringLiteral("Pendente - ") + days + QStringLiteral(" Dia(S) em aberto")};
        }
    }

    // 0 until a valid exam or card is found; the closing text compares the two to tell which runs
    // out first.
    rtl::TDateTime examValidity = 0, cardValidity = 0;
    if (!in.ProfileB) {
        // Skin exam: the newest, counted as paid when it has no charge.
        const QVariantList e = data::CachedRow(
            db,
            QStringLiteral(
                "SELECT FIRST 1 T.TRIAGEM_VALIDADE AS VALIDADE, T.TRIAGEM_APROVADO, MAX(R.BO_RECEBIDA) AS RECEBIDA "
                "FROM CAD_TRIAGEM T LEFT JOIN RECEBER R ON R.COD_CLIENTE = T.COD_CLIENTE "
                "AND R.TRIAGEM_CODIGO = T.TRIAGEM_CODIGO AND R.USUARIO_EXCLUIU IS NULL "
                "WHERE T.COD_CLIENTE = ? GROUP BY T.TRIAGEM_VALIDADE, T.TRIAGEM_APROVADO "
                "ORDER BY T.TRIAGEM_VALIDADE DESC NULLS LAST"),
            {code});
        const rtl::TDateTime validity = e.isEmpty() ? 0 : rtl::DateOf(DateValue(e[0]));
        const QString approved = e.isEmpty() ? QString() : e[1].toString().trimmed();
        const QString received = e.isEmpty() ? QString() : e[2].toString().trimmed();
        // An exam counts when it has a date, is not owed, has not passed its last day and has a
        // result. The result "NÃO" still lets the person in, but without the pool, hence yellow
        // instead of lime.
        if (validity > 0 && received != QLatin1String("N") && today <= validity && !approved.isEmpty()) {
            examValidity = validity;
            if (approved == QStringLiteral("NÃO")) {
                ind.Exam = {kYellow, QStringLiteral("Autorizado - Sem uso piscina")};
                if (sw.Triagem) text.Set(QStringLiteral("Acesso Liberado Sem Piscina"), true);
            } else {
                ind.Exam = {kLime, QStringLiteral("Autorizado - Exame de Pele")};
            }
        } else {
            // The captions are tried from weakest to strongest and the last match stays: an exam
            // both owed and expired reads "Vencido". Without an exam row all values are empty, and
            // "Passar pela Triagem" remains.
            QString caption = QStringLiteral("Pendente - Exame de Pele");
            if (approved.isEmpty()) caption = QStringLiteral("Pendente - Passar pela Triagem");
            if (received == QLatin1String("N")) caption = QStringLiteral("Em Débito - Exame de Pele");
            if (validity > 0 && today > validity) caption = QStringLiteral("Vencido - Exame de Pele");
            ind.Exam = {sw.Triagem ? kRed : kOrange, caption};
            if (sw.Triagem) text.Set(kFavor, false);
        }

        // Card.
        const QVariantList c = data::CachedRow(
            db,
            QStringLiteral("SELECT FIRST 1 C.CARTEIRINHA_VALIDADE AS VALIDADE, MAX(R.BO_RECEBIDA) AS RECEBIDA "
                           "FROM CAD_CARTEIRINHA C LEFT JOIN RECEBER R ON R.COD_CLIENTE = C.COD_CLIENTE "
                           "AND R.CARTEIRINHA_CODIGO = C.CARTEIRINHA_CODIGO AND R.USUARIO_EXCLUIU IS NULL "
                           "WHERE C.COD_CLIENTE = ? GROUP BY C.CARTEIRINHA_VALIDADE "
                           "ORDER BY C.CARTEIRINHA_VALIDADE DESC NULLS LAST"),
            {code});
        const rtl::TDateTime cardUntil = c.isEmpty() ? 0 : rtl::DateOf(DateValue(c[0]));
        const QString cardReceived = c.isEmpty() ? QString() : c[1].toString().trimmed();
        // Same rule as for the exam: dated, not owed, and valid through its last day.
        if (cardUntil > 0 && cardReceived != QLatin1String("N") && today <= cardUntil) {
            cardValidity = cardUntil;
            ind.Card = {kLime, QStringLiteral("Autorizado - Carteirinha")};
        } else {
            const bool expired = cardUntil > 0 && today > cardUntil;
            // An unknown birth date is taken as 1900, so the person counts as an adult and the
            // exception for children does not apply by accident.
            const rtl::TDateTime birth = member.Birth > 0 ? member.Birth : rtl::EncodeDate(1900, 1, 1);
            // Under five no card is needed and the indicator turns lime. With the switch on, the
            // text "Criança" is set without a release.
            if (FuncoesU::AgeInYears(birth, in.Now) < 5) {
                ind.Card = {kLime, QStringLiteral("Autorizado - Carteirinha - Criança")};
                if (sw.Carteirinha) text.Set(QStringLiteral("Criança"), false);
            } else if (data::CachedValue(db,
                                         QStringLiteral("SELECT COUNT(*) FROM CAD_CARTEIRINHA WHERE COD_CLIENTE = ? "
                                                        "AND CARTEIRINHA_NB = 'S'"),
                                         {code})
                           .toInt() > 0) {
                ind.Card = {kLime, QStringLiteral("Autorizado - Sem Carteirinha (NB)")};
            } else {
                if (sw.Carteirinha) text.Set(kFavor, false);
                ind.Card = {sw.Carteirinha ? kRed : kOrange, expired ? QStringLiteral("Vencida - Carteirinha")
                                                                     : QStringLiteral("Pendente - Carteirinha")};
            }
        }
    }

    // Kind of member.
    const bool child = ind.Card.Caption.contains(QStringLiteral("Criança"));
    if (d.Guest) {
        if (child) ind.Kind = {kLime, QStringLiteral("Autorizado - Convidado - Criança")};
    } else if (holder == code) {
        ind.Kind = {kLime, in.ProfileB ? QStringLiteral("Autorizado - Sócio") : QStringLiteral("Autorizado - Titular")};
    } else {
        ind.Kind = {kLime, child ? QStringLiteral("Autorizado - Dependente - Criança")
                                 : QStringLiteral("Autorizado - Dependente")};
    }

    // A guest's or relative's entry day.
    if (entryDate > 0 && entryDate == today) {
        for (TIndicator* i : {&ind.Contract, &ind.Card, &ind.Invoices}) *i = {kNeutral, QStringLiteral("Convidado")};
        ind.Kind = {kLime, d.Relative ? QStringLiteral("Autorizado - Parente")
                                      : QStringLiteral("Autorizado - Liberado apenas hoje!")};
        if (sw.Titular) text.Set(QStringLiteral("Acesso Liberado Por 1 dia."), true);
    }

    // A denied person gets neither a greeting nor a photo.
    if (!d.Denied) {
        // "Liberado " takes 9 characters and the code is padded up to 16, so the name begins the
        // second line: code 123 is followed by four spaces. Codes of up to 7 digits fit. After
        // this profile B always has a text and skips the next block.
        if (in.ProfileB && text.Text.isEmpty())
            text.Set((QStringLiteral("Liberado ") + QString::number(code)).leftJustified(16, QLatin1Char(' ')) +
                         d.MemberName.left(16),
                     true);
        if (text.Text.isEmpty()) {
            // With Triagem on, an exam that failed or excludes the pool has already left a text,
            // so examValidity is a real date here.
            if (sw.Triagem)
                text.Set(QStringLiteral("Acesso Liberado Ex.Pele ") +
                             FuncoesU::WholeDaysBetweenText(today, examValidity) + QStringLiteral(" dias"),
                         true);
            // The card's remaining days replace the exam's when the card ends first: exam 90 days,
            // card 30, and the card is shown. Someone let through by an NB card has no validity
            // and gets "0".
            if (examValidity > cardValidity && sw.Carteirinha)
                text.Set(
                    QStringLiteral("Acesso Liberado Vcto Cart.") +
                        (cardValidity > 0 ? FuncoesU::WholeDaysBetweenText(today, cardValidity) : QStringLiteral("0")) +
                        QStringLiteral(" dias"),
                    true);
            if (text.Text.isEmpty()) text.Set(QStringLiteral("Acesso Liberado DIVIRTA-SE!"), true);
        }
        d.ShowPhoto = sw.Foto;
    }
    d.Text = text.Text;
    d.Release = text.Release;
    d.HolderCode = holder;
    return d;
}

// Recognises a release by its wording: in "Acesso Liberado ..." the second word starts at
// character 8. The other forms start with "Você" or "Liberado". New release texts in Conferencia
// have to fit one of these.
bool IsReleaseText(const QString& text)
{
    return rtl::Copy(text, 8, 8) == QLatin1String("Liberado") || text.startsWith(QStringLiteral("Você")) ||
           text.startsWith(QLatin1String("Liberado"));
}

QString DisplayLine(const QString& text, int line) { return rtl::Copy(text, line == 1 ? 1 : 17, 16); }

// ---- Passages ----------------------------------------------------------------------------------

QString PassageForm(bool profileB, bool guest, bool relative)
{
    if (profileB || !guest) return QStringLiteral("ASSOCIADO");
    return relative ? QStringLiteral("PARENTE") : QStringLiteral("CONVIDADO");
}

// Returns the key of the new row, the one DeletePassage takes, or 0 when the insert returned no
// row.
int LogPassage(TDatabase& db, int member, const QString& form, int user, rtl::TDateTime at)
{
    const QVariantList r = data::CachedRow(
        db,
        QStringLiteral("INSERT INTO CAD_ACESSOCLUB (COD_CLIENTE, ACESSOCLUB_DATA, ACESSOCLUB_TIPO, ACESSOCLUB_FORMA, "
                       "USUARIO_CODIGO) VALUES (?, ?, 'ENTRADA', ?, ?) RETURNING ACESSOCLUB_CODIGO"),
        {member, DateParam(at), form, user});
    return r.isEmpty() ? 0 : r[0].toInt();
}

void DeletePassage(TDatabase& db, int key)
{
    data::CachedExec(db, QStringLiteral("DELETE FROM CAD_ACESSOCLUB WHERE ACESSOCLUB_CODIGO = ?"), {key});
}

// The timestamp is selected twice so that a list can show date and time in separate columns. The
// caller has to fill :pCliente. Passages whose user no longer exists drop out through the join.
QString AccessListSql()
{
    return QStringLiteral(
        "SELECT A.ACESSOCLUB_CODIGO, A.COD_CLIENTE, A.ACESSOCLUB_DATA AS DATA, A.ACESSOCLUB_DATA AS HORA, "
        "A.ACESSOCLUB_TIPO, A.ACESSOCLUB_FORMA, U.LOGIN FROM CAD_ACESSOCLUB A "
        "JOIN USUARIOS U ON U.CODIGO = A.USUARIO_CODIGO WHERE A.COD_CLIENTE = :pCliente "
        "ORDER BY A.ACESSOCLUB_DATA DESC");
}

// Uses the same join as the list, so both agree on which passage is the last. 0 when there is
// none.
rtl::TDateTime LastPassage(TDatabase& db, int member)
{
    return DateValue(data::CachedValue(db,
                                       QStringLiteral("SELECT FIRST 1 A.ACESSOCLUB_DATA FROM CAD_ACESSOCLUB A "
                                                      "JOIN USUARIOS U ON U.CODIGO = A.USUARIO_CODIGO "
                                                      "WHERE A.COD_CLIENTE = ? ORDER BY A.ACESSOCLUB_DATA DESC"),
                                       {member}));
}

// Asks when the last passage is at most 30 minutes old, the 30th included; a `last` of 0 means no
// passage and no question. Date values are in days, so 0.01 is 14.4 minutes and the text says 14.
TReentry ReentryQuestion(rtl::TDateTime last, rtl::TDateTime now)
{
    TReentry r;
    if (last <= 0) return r;
    const double minutes = (now - last) * 24 * 60;
    if (minutes > 30) return r;
    r.Ask = true;
    r.Question = QStringLiteral("Cliente já entrou à ") + rtl::FormatFloat(QStringLiteral("00"), minutes) +
                 QStringLiteral(" min\nDeseja autorizar novamente?");
    return r;
}

QString LastAccessText(const QString& name, rtl::TDateTime at)
{
    return QStringLiteral("Último Acesso: ") + name + QStringLiteral(" (") + rtl::DateToStr(at) + QLatin1Char(' ') +
           rtl::TimeToStr(at) + QLatin1Char(')');
}

// An orange invoice indicator, pending with its switch off, is tolerated; the other four must be
// lime. A yellow exam or the neutral colours of an entry day therefore do not pass here.
bool GrantsAtOnce(const TIndicators& i)
{
    return i.Contract.Color == kLime && i.Card.Color == kLime &&
           (i.Invoices.Color == kLime || i.Invoices.Color == kOrange) && i.Exam.Color == kLime && i.Kind.Color == kLime;
}

// ---- 8X turnstile ----------------------------------------------------------------------------

TFrameKind FrameKind(const QString& text)
{
    // Skips the two leading characters and compares the next 12: "01+REON+000+0]" followed by a
    // number is a card read.
    const QString part = rtl::Copy(text, 3, 12);
    if (part == QLatin1String("+REON+000+0]")) return TFrameKind::Card;
    if (part == QLatin1String("+REON+000+81")) return TFrameKind::Passage;
    if (part == QLatin1String("+REON+000+82")) return TFrameKind::Timeout;
    return TFrameKind::None;
}

// Takes up to 20 characters after the first "]". Fifteen zeros followed by 12345 give "12345"; a
// text without a bracket gives an empty number.
QString CardNumber(const QString& text)
{
    const int bracket = int(text.indexOf(QLatin1Char(']')));
    if (bracket < 0) return {};
    return FuncoesU::StripLeadingZeros(text.mid(bracket + 1, 20));
}

std::optional<TCardOwner> FindCard(TDatabase& db, const QString& number, bool profileB)
{
    QVariantList r;
    // In profile B the number on the card is the customer code itself, so an empty, non-numeric or
    // too large number finds nobody.
    if (profileB) {
        bool ok = false;
        const int code = number.toInt(&ok);
        if (!ok) return std::nullopt;
        r = data::CachedRow(db, QStringLiteral("SELECT COD_CLIENTE, NOME_RAZAO FROM CLIENTES WHERE COD_CLIENTE = ?"),
                            {code});
    } else {
        // An empty number is refused before the query, so that it cannot match a card saved with a
        // blank CARTEIRINHA_PASSAPORTE. If several cards share a number, the newest one decides.
        if (number.isEmpty()) return std::nullopt;
        r = data::CachedRow(db,
                            QStringLiteral("SELECT FIRST 1 C.COD_CLIENTE, C.NOME_RAZAO FROM CLIENTES C "
                                           "JOIN CAD_CARTEIRINHA K ON K.COD_CLIENTE = C.COD_CLIENTE "
                                           "WHERE K.CARTEIRINHA_PASSAPORTE = ? ORDER BY K.CARTEIRINHA_CODIGO DESC"),
                            {number});
    }
    if (r.isEmpty()) return std::nullopt;
    return TCardOwner{r[0].toInt(), r[1].toString()};
}

// Builds the frame that frees one side, with the two display lines separated by "}". "Acesso
// Liberado DIVIRTA-SE!" ends up as "Acesso Liberado }DIVIRTA-SE!".
QString ReleaseText(const QString& side, const QString& decisionText)
{
    return QStringLiteral("01+REON+00+") + side + QStringLiteral("]5]") + DisplayLine(decisionText, 1) +
           QLatin1Char('}') + DisplayLine(decisionText, 2) + QLatin1Char(']');
}

QString OperatorReleaseText(const QString& side)
{
    return QStringLiteral("01+REON+00+") + side + QStringLiteral("]5]LIBERADO}Aproveite o Parque!]");
}

// Same layout as a release, with a fixed 30 where the side would be.
QString RefusalText(const QString& decisionText)
{
    return QStringLiteral("01+REON+00+30]5]") + DisplayLine(decisionText, 1) + QLatin1Char('}') +
           DisplayLine(decisionText, 2) + QLatin1Char(']');
}

// Replaces a passage still waiting, so only the latest released member can be logged by the next
// turn.
void TPendingPassage::Start(int member, const QString& form, rtl::TDateTime at)
{
    member_ = member;
    form_ = form;
    since_ = at;
}

// The difference is in days, so 86400 turns it into seconds; the limit itself still counts as
// waiting. Member 0 means nobody waits.
bool TPendingPassage::Waiting(rtl::TDateTime at) const
{
    return member_ > 0 && (at - since_) * 86400.0 <= kPassageWaitSeconds;
}

// Hands the waiting member out once and clears it, so one release logs one passage. A turn with
// nobody waiting, or one that came too late, returns nothing and is counted in ignored_.
std::optional<TPendingPassage::TWaiting> TPendingPassage::Take(rtl::TDateTime at)
{
    if (!Waiting(at)) {
        member_ = 0;
        ++ignored_;
        return std::nullopt;
    }
    TWaiting w{member_, form_};
    member_ = 0;
    return w;
}

// ---- 7X turnstile ----------------------------------------------------------------------------

QString DeviceEventText(int code)
{
    switch (code) {
    case 0: return QStringLiteral("Passou Cartão");
    case 4: return QStringLiteral("Girou");
    case 5: return QStringLiteral("Tempo Esgotado");
    case 6: return QStringLiteral("Catraca Aberta");
    case 7: return QStringLiteral("Catraca OffLine");
    case 8: return QStringLiteral("Botão");
    case 9: return QStringLiteral("Catraca Online");
    case 10: return QStringLiteral("Porta Arrombada");
    default: return QString();
    }
}

// Raises the counter inside the statement rather than from a value read earlier. COALESCE is
// needed because NULL + 1 stays NULL: an unset counter becomes 1, and 4 becomes 5.
void TakeTurnstile(TDatabase& db)
{
    data::CachedExec(db,
                     QStringLiteral("UPDATE CONFIGURACOES SET CATRACA_STATUS = 2, CATRACA = COALESCE(CATRACA, 0) + 1"));
}

// No settings row or a NULL status reads as 1.
int TurnstileStatus(TDatabase& db)
{
    const QVariant v = data::CachedValue(db, QStringLiteral("SELECT FIRST 1 CATRACA_STATUS FROM CONFIGURACOES"));
    return v.isNull() || !v.isValid() ? 1 : v.toInt();
}

// ---- Settings --------------------------------------------------------------------------------

namespace {
const QString kSection = QStringLiteral("CATRACA");

// A missing or blank key leaves `value` as the caller set it. Otherwise only the exact text "SIM"
// turns the switch on, so "sim" or "1" turns it off.
void ReadSwitch(const rtl::TIniFile& ini, const char* key, bool& value)
{
    const QString v = ini.ReadString(kSection, QLatin1String(key), QString()).trimmed();
    if (!v.isEmpty()) value = v == QLatin1String("SIM");
}
QString SimNao(bool on) { return on ? QStringLiteral("SIM") : QStringLiteral("NÃO"); }
} // namespace

// `c` comes in with the defaults and only the keys present in the file replace them. A blank IP or
// port therefore cannot clear a default. A model other than "7X" means 8X, and a side other than
// "ESQUERDA" means right.
TCatraca ReadCatraca(const QString& iniPath, TCatraca c)
{
    const rtl::TIniFile ini(iniPath);
    const QString model = ini.ReadString(kSection, QStringLiteral("MODELO"), QString()).trimmed();
    if (!model.isEmpty()) c.Model7x = model == QLatin1String("7X");
    ReadSwitch(ini, "CONTRATO", c.Switches.Contrato);
    ReadSwitch(ini, "FATURA", c.Switches.Fatura);
    ReadSwitch(ini, "CARTEIRINHA", c.Switches.Carteirinha);
    ReadSwitch(ini, "TRIAGEM", c.Switches.Triagem);
    ReadSwitch(ini, "TITULAR", c.Switches.Titular);
    ReadSwitch(ini, "FOTO", c.Switches.Foto);
    const QString side = ini.ReadString(kSection, QStringLiteral("POSICAO"), QString()).trimmed();
    if (!side.isEmpty()) c.Right = side != QLatin1String("ESQUERDA");
    const QString ip = ini.ReadString(kSection, QStringLiteral("IP"), QString()).trimmed();
    if (!ip.isEmpty()) c.Ip = ip;
    const QString port = ini.ReadString(kSection, QStringLiteral("PORTA"), QString()).trimmed();
    if (!port.isEmpty()) c.Port = port;
    return c;
}

// Writes the same keys and words that ReadCatraca understands, so the two have to change together.
// UpdateFile comes last so that it covers all the values.
void WriteCatraca(const QString& iniPath, const TCatraca& c)
{
    rtl::TIniFile ini(iniPath);
    ini.WriteString(kSection, QStringLiteral("MODELO"), c.Model7x ? QStringLiteral("7X") : QStringLiteral("8X"));
    ini.WriteString(kSection, QStringLiteral("CONTRATO"), SimNao(c.Switches.Contrato));
    ini.WriteString(kSection, QStringLiteral("FATURA"), SimNao(c.Switches.Fatura));
    ini.WriteString(kSection, QStringLiteral("CARTEIRINHA"), SimNao(c.Switches.Carteirinha));
    ini.WriteString(kSection, QStringLiteral("TRIAGEM"), SimNao(c.Switches.Triagem));
    ini.WriteString(kSection, QStringLiteral("TITULAR"), SimNao(c.Switches.Titular));
    ini.WriteString(kSection, QStringLiteral("FOTO"), SimNao(c.Switches.Foto));
    ini.WriteString(kSection, QStringLiteral("POSICAO"),
                    c.Right ? QStringLiteral("DIREITA") : QStringLiteral("ESQUERDA"));
    ini.WriteString(kSection, QStringLiteral("IP"), c.Ip);
    ini.WriteString(kSection, QStringLiteral("PORTA"), c.Port);
    ini.UpdateFile();
}

} // namespace cadEntradaClubeRules
