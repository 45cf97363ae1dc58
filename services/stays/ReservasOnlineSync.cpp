/*
 * Exchanges bookings with the remote `reserva_online` table in three passes: web bookings in,
 * local reservations out, occupied rooms out. Atualizar gathers the settings and calls Sincroniza,
 * which runs the passes over one connection and fills a TResult that Mensagem and Pendencias turn
 * into text. The `transmitido` and `RESERVA_TRANSMITIDA` marks carry the state between runs, so
 * the order of writing a row and marking it matters. Failures of the site travel as TFalhaSite and
 * local ones as rtl::Exception, which lets one bad booking be skipped while a lost site ends the
 * run.
 */
#include "services/stays/ReservasOnlineSync.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/Funcoes/IniFiscal.h"
#include "people/CadClientesRules.h"
#include "platform/data/DB.h"
#include "platform/data/DBTables.h"
#include "platform/data/MySql.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "services/stays/ReservasOnlineRules.h"
#include "services/stays/SaleDocumentStayCharges.h"
#include "services/stays/StayDates.h"
#include "services/stays/cadReservasRules.h"

#include <QVariantList>

#include <vector>

namespace ReservasOnlineSync {

namespace {

namespace WebR = ReservasOnlineRules;

// A failure of the site: it ends the exchange.
struct TFalhaSite {
    QString Causa;
};

// One remote statement; its failure becomes TFalhaSite.
struct TSiteSql {
    // Borrowed from Sincroniza, which connects it before the first statement and disconnects it at
    // the end.
    TZConnection& Remote;
    // Values bind by position to the names p0, p1 and so on, so the SQL must number its parameters
    // from zero in the order of `params`. The count of rows changed is what tells Sincroniza
    // whether its claim on a booking succeeded.
    int Exec(const QString& sql, const QVariantList& params)
    {
        try {
            TZQuery q(&Remote);
            q.SQL << sql;
            for (int i = 0; i < params.size(); ++i) q.ParamByName(QStringLiteral("p%1").arg(i)).SetValue(params[i]);
            q.ExecSQL();
            return q.RowsAffected();
        } catch (const rtl::Exception& e) {
            // TFalhaSite does not derive from rtl::Exception, so a handler for local errors inside
            // the booking loop cannot swallow a failure of the site.
            throw TFalhaSite{e.Message()};
        }
    }
    // Copies the whole result into memory, so the query is gone before the caller runs further
    // statements on the same connection while walking the rows. Values are looked up by column
    // name, and a null stays a null QVariant.
    std::vector<QVariantMap> Rows(const QString& sql, const QVariantList& params = {})
    {
        try {
            TZQuery q(&Remote);
            q.SQL << sql;
            for (int i = 0; i < params.size(); ++i) q.ParamByName(QStringLiteral("p%1").arg(i)).SetValue(params[i]);
            q.Open();
            std::vector<QVariantMap> out;
            for (q.First(); !q.Eof(); q.Next()) {
                QVariantMap row;
                for (const QString& name : q.FieldNames()) row.insert(name, q.FieldValue(name));
                out.push_back(row);
            }
            return out;
        } catch (const rtl::Exception& e) {
            throw TFalhaSite{e.Message()};
        }
    }
};

// A local date and time column (invalid when null).
QDateTime WebQuando(TField* f) { return f->IsNull() ? QDateTime() : rtl::DateTimeToQDateTime(f->AsDateTime()); }

// A null that still carries the text type, for binding as a parameter.
QVariant WebNull() { return QVariant(QMetaType(QMetaType::QString)); }
// An absent name or day goes to the site as null and not as an empty text, which matters for
// SiteDay's empty result.
QVariant WebText(const QString& s) { return s.isEmpty() ? WebNull() : QVariant(s); }

// A reservation waiting to be sent. `Apto` stays a QVariant so that a reservation without a room
// product reaches the site with a null room and not room 0.
struct TReservaLocal {
    int Codigo = 0;
    QVariant Apto;
    QString Nome;
    QDateTime Entrada, Saida;
};

// A null RESERVA_TRANSMITIDA means not yet sent. The left joins keep reservations whose product or
// customer is missing; those without an entry date are passed over and stay unsent.
std::vector<TReservaLocal> ReservasNaoEnviadas(TDatabase& db)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral(
        "SELECT R.RESERVA_CODIGO, P.PROD_APTO, C.NOME_RAZAO, R.RESERVA_ENTRADA, R.RESERVA_SAIDA FROM CAD_RESERVA R "
        "LEFT JOIN PRODUTOS P ON P.COD_PRODUTO = R.COD_PRODUTO LEFT JOIN CLIENTES C ON C.COD_CLIENTE = R.COD_CLIENTE "
        "WHERE R.RESERVA_TRANSMITIDA IS NULL AND R.RESERVA_ENTRADA IS NOT NULL ORDER BY R.RESERVA_CODIGO"));
    q.Open();
    std::vector<TReservaLocal> out;
    for (; !q.Eof(); q.Next()) {
        TReservaLocal r;
        r.Codigo = q.FieldByName(QStringLiteral("RESERVA_CODIGO"))->AsInteger();
        r.Apto = q.FieldByName(QStringLiteral("PROD_APTO"))->Value();
        r.Nome = q.FieldByName(QStringLiteral("NOME_RAZAO"))->AsString();
        r.Entrada = WebQuando(q.FieldByName(QStringLiteral("RESERVA_ENTRADA")));
        r.Saida = WebQuando(q.FieldByName(QStringLiteral("RESERVA_SAIDA")));
        out.push_back(r);
    }
    return out;
}

// The booker's customer: the first with that document (flagged as customer), else a new one. The
// document is compared by its digits, as a new customer stores it and as the customer screen may
// have typed it with its mask; a booker without one is always a new customer, never the first
// customer without a document.
int Cliente(TDatabase& db, const QVariantMap& w, const TOptions& o)
{
    const QString doc = FuncoesU::OnlyDigits(w.value(QStringLiteral("cpf_cnpj")).toString());
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral("SELECT FIRST 1 COD_CLIENTE, CLI_CLI_SN FROM CLIENTES WHERE "
                                 "REPLACE(REPLACE(REPLACE(REPLACE(CPF_CNPJ, '.', ''), "
                                 "'-', ''), '/', ''), ' ', '') = :DOC ORDER BY COD_CLIENTE"));
    q.ParamByName(QStringLiteral("DOC")).SetAsString(doc);
    // Left closed when there is no document, so the Active test below fails and the code goes on
    // to create a customer.
    if (!doc.isEmpty()) q.Open();
    if (q.Active() && !q.Eof()) {
        const int codigo = q.FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
        // A customer found keeps its stored name, contacts and address; only the customer flag is
        // changed, and only when it is not already set.
        if (q.FieldByName(QStringLiteral("CLI_CLI_SN"))->AsString() != QLatin1String("S"))
            db.ExecSQL(QStringLiteral("UPDATE CLIENTES SET CLI_CLI_SN = 'S' WHERE COD_CLIENTE = ?"), {codigo});
        return codigo;
    }
    auto s = [&](const char* k) { return w.value(QString::fromLatin1(k)).toString(); };
    const WebR::TNewCustomer c =
        WebR::NewCustomer({s("pessoa"), s("nome_razao"), s("apelido_fantasia"), s("rg_ie"), s("cpf_cnpj"), s("email"),
                           s("telefone"), s("celular"), s("pais"), s("cidade"), s("uf")});
    const int codigo = CadClientesRules::FinalCode(db);
    // An unknown state or municipality code is stored as null, not as an empty text.
    auto opt = [](const QString& v) { return v.isEmpty() ? WebNull() : QVariant(v); };
    db.ExecSQL(
        QStringLiteral("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, TIPO_CLIENTE, FANTASIA, CLI_STATUS, "
                       "CLI_CLI_SN, COD_PAIS, COD_ESTADO, COD_IBGE, OBSERVACAO, TELEFONE_RESIDENCIAL, CELULAR, "
                       "RG_IE, CPF_CNPJ, EMAIL) VALUES (?, ?, ?, ?, 'ATIVO', 'S', 1058, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {codigo, c.NomeRazao, c.TipoCliente, c.Fantasia, opt(o.CodEstado), opt(o.CodIbge), c.Observacao, c.Telefone,
         c.Celular, c.RgIe, c.CpfCnpj, c.Email});
    return codigo;
}

} // namespace

// A local error inside one booking costs only that booking. Any failure of the site, or a local
// error elsewhere, ends the exchange with Ok false; the counts and the list then still tell what
// was done before it, since nothing already written is undone here.
TResult Sincroniza(TDatabase& db, TZConnection& remote, const TOptions& o)
{
    TResult r;
    r.Inicio = QDateTime::currentDateTime();
    TSiteSql site{remote};
    int pos = 0, max = 1;
    // Each way out of a booking's turn must call this before its `continue`, or the position would
    // stop short of the maximum.
    auto avanca = [&] {
        ++pos;
        if (o.Progress) o.Progress(pos, max);
    };
    try {
        // Drops a connection left open earlier, so the exchange starts on a new one with the
        // settings now in force.
        remote.Disconnect();
        try {
            remote.Connect();
        } catch (const rtl::Exception& e) {
            throw TFalhaSite{e.Message()};
        }
        // Read before the import, so reservations created by this run are not in the list to be
        // sent.
        const std::vector<TReservaLocal> locais = ReservasNaoEnviadas(db);
        const std::vector<QVariantMap> web =
            site.Rows(QStringLiteral("SELECT * FROM reserva_online WHERE transmitido = 'N' OR transmitido IS NULL "
                                     "ORDER BY id"));
        // Three reservations and two bookings give a maximum of 5; with nothing to do it stays at
        // 1, so a caller dividing by it never meets zero.
        max = std::max<int>(1, int(locais.size() + web.size()));
        if (o.Progress) o.Progress(0, max);

        for (const QVariantMap& w : web) {
            const int id = w.value(QStringLiteral("id")).toInt();
            const QString nome = w.value(QStringLiteral("nome_razao")).toString().trimmed();
            auto deixa = [&](const QString& porque) {
                // The name and the reason are replaced in a single `arg` call, so a name
                // containing "%3" is not mistaken for a placeholder. A result reads "Reserva 12
                // (ANA): datas inválidas".
                r.NaoImportadas << QStringLiteral("Reserva %1 (%2): %3").arg(id).arg(nome, porque);
            };
            // A booking without a room skips the checks of room and days and creates no
            // reservation, but its customer is still found or created and it is marked taken on
            // the site.
            const bool semQuarto = WebR::NoRoom(w.value(QStringLiteral("id_apartamento")));
            int produto = 0;
            std::optional<QDateTime> entrada, saida;
            if (!semQuarto) {
                const QVariant p =
                    db.QueryValue(QStringLiteral("SELECT FIRST 1 COD_PRODUTO FROM PRODUTOS WHERE PROD_APTO = ? "
                                                 "ORDER BY COD_PRODUTO"),
                                  {w.value(QStringLiteral("id_apartamento")).toInt()});
                entrada = WebR::BookingDay(w.value(QStringLiteral("data_ini")).toString().left(50));
                saida = WebR::BookingDay(w.value(QStringLiteral("data_fim")).toString().left(50));
                // These checks come before the claim, so a booking refused here stays pending on
                // the site and is tried, and reported, again at the next exchange until its data
                // or the local rooms change.
                if (!p.isValid()) {
                    deixa(QStringLiteral("apartamento %1 não encontrado")
                              .arg(w.value(QStringLiteral("id_apartamento")).toString()));
                    avanca();
                    continue;
                }
                if (!entrada || !saida) {
                    deixa(QStringLiteral("datas inválidas"));
                    avanca();
                    continue;
                }
                // An inverted booking is not taken (nor its customer): the site corrects it.
                if (!StayDates::InOrder(*entrada, *saida)) {
                    deixa(QStringLiteral("saída antes da entrada"));
                    avanca();
                    continue;
                }
                produto = p.toInt();
            }
            // Claimed first: a booking another station took meanwhile changes no row.
            if (site.Exec(QStringLiteral("UPDATE reserva_online SET transmitido = 'S' WHERE id = :p0 AND "
                                         "(transmitido = 'N' OR transmitido IS NULL)"),
                          {id}) != 1) {
                // Counts as handled but is not listed in NaoImportadas, because nothing is wrong
                // with the booking.
                avanca();
                continue;
            }
            const std::vector<QVariantMap> hospedes = site.Rows(
                QStringLiteral("SELECT nome FROM reserva_online_detalhe WHERE id_reserva = :p0 ORDER BY id"), {id});
            int codigo = 0;
            // Only local work stands in this block, so what is caught below concerns this booking
            // alone and the loop can go on.
            try {
                const int cliente = Cliente(db, w, o);
                if (!semQuarto) {
                    cadReservasRules::TReserva nova;
                    nova.Cliente = cliente;
                    nova.Produto = produto;
                    nova.Descricao =
                        WebR::GuestRemark(hospedes.empty() ? QString() : hospedes.front().value("nome").toString());
                    // One row of `reserva_online_detalhe` is one guest; a booking without such
                    // rows is stored with 0 people.
                    nova.Pessoas = int(hospedes.size());
                    nova.Data = w.value(QStringLiteral("data")).toDateTime();
                    // A booking without a readable date of its own is dated at the moment of
                    // import.
                    if (!nova.Data.isValid()) nova.Data = QDateTime::currentDateTime();
                    // Both days hold a value here: a booking with a room and an unreadable day was
                    // left out above.
                    nova.Entrada = *entrada;
                    nova.Saida = *saida;
                    nova.Valor = rtl::Currency(w.value(QStringLiteral("preco")).toDouble());
                    codigo = cadReservasRules::Grava(db, nova, o.Usuario);
                    // Marks the reservation as already sent. Without it the next exchange would
                    // choose it as unsent and write it back to the site it came from.
                    db.ExecSQL(QStringLiteral("UPDATE CAD_RESERVA SET RESERVA_TRANSMITIDA = 'S', RESERVA_ONLINE = 'S' "
                                              "WHERE RESERVA_CODIGO = ?"),
                               {codigo});
                }
            } catch (const rtl::Exception& e) {
                // The claim is given back, so the booking is tried again next time.
                site.Exec(QStringLiteral("UPDATE reserva_online SET transmitido = 'N' WHERE id = :p0"), {id});
                deixa(e.Message());
                avanca();
                continue;
            }
            // Ties the site's row to the local reservation, by the same code the sending pass
            // below deletes by. A booking without a room gets 0.
            site.Exec(QStringLiteral("UPDATE reserva_online SET reserva_codigo = :p0 WHERE id = :p1"), {codigo, id});
            if (semQuarto) ++r.SemApartamento;
            else ++r.Importadas;
            avanca();
        }

        // Sent from the last to the first; marked sent only once the site holds the new row.
        for (auto it = locais.rbegin(); it != locais.rend(); ++it) {
            // Deleting first makes a repeated sending harmless: if the insert succeeded but the
            // local mark failed, the next exchange replaces that row instead of adding a second
            // one.
            site.Exec(QStringLiteral("DELETE FROM reserva_online WHERE reserva_codigo = :p0"), {it->Codigo});
            // Inserted as 'S', so the import never reads the hotel's own rows back as new web
            // bookings.
            site.Exec(QStringLiteral("INSERT INTO reserva_online (id_apartamento, nome_razao, data_ini, data_fim, "
                                     "reserva_codigo, transmitido) VALUES (:p0, :p1, :p2, :p3, :p4, 'S')"),
                      {it->Apto, WebText(it->Nome), WebText(WebR::SiteDay(it->Entrada)),
                       WebText(WebR::SiteDay(it->Saida)), it->Codigo});
            db.ExecSQL(QStringLiteral("UPDATE CAD_RESERVA SET RESERVA_TRANSMITIDA = 'S' WHERE RESERVA_CODIGO = ?"),
                       {it->Codigo});
            ++r.Enviadas;
            avanca();
        }

        // Room lines that have begun and have no end, in sales with BO_ORCAMENTO 'S', and not yet
        // sent. The sale's NOTA_DT_ENTRADA is what goes to the site as the last day.
        TQuery q(&db);
        q.SQL.SetText(QStringLiteral(
            "SELECT VI.NOTA_FISCAL, VI.COD_VENDAITEM, P.PROD_APTO, VI.INICIO, V.NOTA_DT_ENTRADA FROM VENDAITEM VI "
            "JOIN VENDA V ON V.NOTA_FISCAL = VI.NOTA_FISCAL JOIN PRODUTOS P ON P.COD_PRODUTO = VI.COD_PRODUTO "
            "WHERE V.BO_ORCAMENTO = 'S' AND P.PROD_TIPOITEM = 'APARTAMENTO' AND VI.FIM IS NULL AND VI.INICIO IS NOT "
            "NULL "
            "AND VI.TRANSMITIDO IS NULL ORDER BY VI.NOTA_FISCAL, VI.COD_VENDAITEM"));
        q.Open();
        // The progress starts again from zero for the rooms, because their number is known only
        // now; the caller sees it run twice.
        pos = 0;
        max = std::max(1, q.RecordCount());
        if (o.Progress) o.Progress(0, max);
        for (; !q.Eof(); q.Next()) {
            const int nota = q.FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger();
            const int linha = q.FieldByName(QStringLiteral("COD_VENDAITEM"))->AsInteger();
            // Both columns are needed: line numbers start again in each sale, so the line number
            // alone would also delete rows of other sales.
            site.Exec(QStringLiteral("DELETE FROM reserva_online WHERE nota_fiscal = :p0 AND cod_vendaitem = :p1"),
                      {nota, linha});
            site.Exec(
                QStringLiteral("INSERT INTO reserva_online (nota_fiscal, cod_vendaitem, id_apartamento, data_ini, "
                               "data_fim, transmitido) VALUES (:p0, :p1, :p2, :p3, :p4, 'S')"),
                {nota, linha, q.FieldByName(QStringLiteral("PROD_APTO"))->Value(),
                 WebText(WebR::SiteDay(WebQuando(q.FieldByName(QStringLiteral("INICIO"))))),
                 WebText(WebR::SiteDay(WebQuando(q.FieldByName(QStringLiteral("NOTA_DT_ENTRADA")))))});
            // Comes after the insert, so a room whose insert failed remains unsent and is tried
            // again.
            SaleDocumentSave::MarkTransmitted(db, nota, linha);
            ++r.Ocupados;
            avanca();
        }
        // Ends the progress at its maximum even when there was no room to send.
        if (o.Progress) o.Progress(max, max);
        // Reached only when all three passes ran through; bookings left out for their data do not
        // make the exchange a failure.
        r.Ok = true;
    } catch (const TFalhaSite&) {
        r.Ok = false;
    } catch (const rtl::Exception&) {
        r.Ok = false;
    }
    // Reached after success and after both kinds of failure, since the handlers above do not throw
    // again.
    remote.Disconnect();
    return r;
}

// The time shown is when the exchange began, not when it ended, and it appears only for a complete
// exchange.
QString Mensagem(const TResult& r)
{
    if (!r.Ok) return QStringLiteral("Falha na comunicação com a internet!");
    return QStringLiteral("Ultima comunicação com a página da internet: ") + r.Inicio.toString("dd/MM/yyyy") +
           QLatin1Char(' ') + r.Inicio.toString("HH:mm:ss");
}

QString Pendencias(const TResult& r)
{
    if (r.NaoImportadas.isEmpty()) return QString();
    return QStringLiteral("Reservas da internet não importadas:\n") + r.NaoImportadas.join(QLatin1Char('\n'));
}

// A value made only of spaces counts as missing, and one missing value is enough to answer false.
bool Configurado()
{
    rtl::TIniFile ini(FuncoesU::InstallationSettingsFileName());
    for (const char* chave : {"Host", "Database", "User"})
        if (ini.ReadString(QStringLiteral("ReservaOnline"), QLatin1String(chave), QString()).trimmed().isEmpty())
            return false;
    return true;
}

// The remote connection must be configured before Sincroniza, which connects it with whatever
// settings it then holds. `progress` may be empty, as each call of it is tested first.
TResult Atualizar(const std::function<void(int, int)>& progress)
{
    dadosF->ConfigureRemote(QStringLiteral("ReservaOnline"));
    TOptions o;
    o.Usuario = dadosF->UserCode;
    o.Progress = progress;
    TQuery q(dadosF->Dados);
    q.SQL.SetText(
        QStringLiteral("SELECT EMPRESA_CONT_COD_ESTADO, EMPRESA_CONT_COD_IBGE FROM EMPRESA WHERE COD_EMPRESA = :EMP"));
    q.ParamByName(QStringLiteral("EMP")).SetAsInteger(dadosF->CompanyCode);
    q.Open();
    // Without a row for the company both codes stay empty and the settings below decide.
    if (!q.Eof()) {
        o.CodEstado = q.FieldByName(QStringLiteral("EMPRESA_CONT_COD_ESTADO"))->AsString().trimmed();
        o.CodIbge = q.FieldByName(QStringLiteral("EMPRESA_CONT_COD_IBGE"))->AsString().trimmed();
    }
    // An installation whose company lacks them names its own in the settings (none by default).
    rtl::TIniFile ini(FuncoesU::InstallationSettingsFileName());
    // Each code falls back separately: a company with a state but no municipality keeps its state
    // and takes only the municipality from the settings.
    if (o.CodEstado.isEmpty())
        o.CodEstado = ini.ReadString(QStringLiteral("ReservaOnline"), QStringLiteral("CodEstado"), QString()).trimmed();
    if (o.CodIbge.isEmpty())
        o.CodIbge = ini.ReadString(QStringLiteral("ReservaOnline"), QStringLiteral("CodIbge"), QString()).trimmed();
    return Sincroniza(*dadosF->Dados, *dadosF->ZConnection1, o);
}

} // namespace ReservasOnlineSync
