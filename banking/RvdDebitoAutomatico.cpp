/*
 * Writes the debit remittance and reads the bank's return, both as 150-column records.
 * GerarRemessa checks the list and folder, has Lines build the records, then encodes and saves
 * them. LerRetorno checks the file's frame, collects the F records in a local list, compares their
 * sum with the trailer and then stores the results. The header fields serve both directions: a
 * return overwrites the values the next remittance would write.
 */
#include "banking/RvdDebitoAutomatico.h"

#include "banking/RvdCnab.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"
#include "platform/win/Paths.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace rvd {

namespace {

QString Ymd(rtl::TDateTime d)
{
    // An unset date becomes eight zeros, which keeps the later columns in place.
    return d > 0 ? rtl::FormatDateTime(QStringLiteral("yyyymmdd"), d) : QString(8, QLatin1Char('0'));
}

} // namespace

bool IsDebitoEfetuado(const QString& codigoRetorno)
{
    // The match is exact, so the code has to come trimmed, as LerRetorno stores it.
    return codigoRetorno == QLatin1String("00") || codigoRetorno == QLatin1String("31");
}

TRegistroE& TRegistrosE::New()
{
    // The returned reference is good only until the next New or Clear, since growing the vector
    // may move its items. Fill one record before asking for another.
    items_.emplace_back();
    return items_.back();
}

TRvdDebitoAutomatico::TRvdDebitoAutomatico(TRvdComponent* owner) : TRvdComponent(owner) {}

QStringList TRvdDebitoAutomatico::Lines() const
{
    using namespace cnab;
    QStringList out;
    // The widths here add up to 150, and LerRetorno reads the same header columns back: agreement
    // at 3, company at 23, bank number at 43, date at 66, NSA at 74. A changed width shifts
    // everything after it.
    out << QStringLiteral("A1") + Right(CodigoConvenio, 20) + Right(NomeEmpresa, 20) + Zeros(NumeroBanco, 3) +
               Right(NomeBanco, 20) + Ymd(DataGeracao) + Zeros(NSA, 6) + QStringLiteral("04") +
               Right(QStringLiteral("DEBITO AUTOMATICO"), 17) + Right(QString(), 52);
    rtl::Currency total;
    const TRegistrosE& e = RegistrosE;
    for (int i = 0; i < e.Count(); ++i) {
        const TRegistroE& r = e.GetItem(i);
        total += r.Valor;
        out << QStringLiteral("E") + Right(r.Identificacao, 25) + Right(r.Agencia, 4) + Right(r.Conta, 14) +
                   Ymd(r.Vencimento) + Money(r.Valor, 15) + QStringLiteral("03") + Right(r.UsoEmpresa, 60) +
                   Right(r.Livre, 20) + QString::number(r.Movimento).left(1);
    }
    // The count includes the header and this trailer, so three debits give "000005".
    out << QStringLiteral("Z") + Zeros(e.Count() + 2, 6) + Money(total, 17) + Right(QString(), 126);
    // Accents are stripped before upper-casing because toUpper can lengthen text ("ß" becomes
    // "SS"), which would break the 150 columns.
    for (QString& l : out) l = StripAccents(l).toUpper();
    return out;
}

QString TRvdDebitoAutomatico::GerarRemessa()
{
    if (RegistrosE.Count() == 0) throw rtl::Exception(QStringLiteral("Lista de débitos está vazia"));
    // A blank setting never reaches MapFolder and is refused just below, as is a folder that does
    // not exist after mapping.
    const QString folder = rtl::Trim(DirArqRemessa).isEmpty() ? QString() : win::MapFolder(DirArqRemessa, true);
    if (folder.isEmpty() || !QDir(folder).exists())
        throw rtl::Exception(QStringLiteral("Diretório inválido:") + cnab::kCrLf + DirArqRemessa);
    const QString name =
        folder + rtl::FormatDateTime(QStringLiteral("yyyymmddhhnnss"), Clock()) + QStringLiteral(".rem");
    // Join only puts breaks between records, so the last CR LF is added to end the Z record too.
    const QByteArray bytes = NativeStringToAnsi(Lines().join(cnab::kCrLf) + cnab::kCrLf);
    // QSaveFile writes to a temporary file and puts it under the final name at commit, so a failed
    // write leaves no partial remittance there.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo de remessa:") + cnab::kCrLf + name +
                             cnab::kCrLf + file.errorString());
    return name;
}

void TRvdDebitoAutomatico::LerRetorno()
{
    if (rtl::Trim(NomeArqRetorno).isEmpty()) throw rtl::Exception(QStringLiteral("Arquivo de retorno não informado!"));
    // Without a return folder, the file name is mapped as a path by itself.
    const QString path = win::MapPath(
        DirArqRetorno.isEmpty() ? NomeArqRetorno : QDir(win::MapPath(DirArqRetorno)).filePath(NomeArqRetorno));
    QFile f(path);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        throw rtl::Exception(QStringLiteral("Arquivo de retorno não encontrado ou vazio!"));
    QString text = AnsiToNativeString(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    // A file holding nothing but line breaks also ends up here.
    if (lines.isEmpty()) throw rtl::Exception(QStringLiteral("Arquivo de retorno não encontrado ou vazio!"));
    const QString& h = lines.first();
    // The second character tells the direction: Lines writes "A1", so a remittance picked by
    // mistake is refused.
    if (h.size() != 150 || !h.startsWith(QLatin1String("A2")))
        throw rtl::Exception(QStringLiteral("Arquivo não é um retorno de débito automático!"));
    // Read whole before anything changes, so a bad record leaves the list as it was.
    const int total = int(lines.size());
    // Starts after the header, whose length is already checked. With these lengths settled, the
    // column reads below cannot run past a line's end.
    for (int i = 1; i < total; ++i)
        if (lines[i].size() != 150)
            throw cnab::EArquivoRetornoInvalido(
                QStringLiteral("Arquivo de retorno inválido: linha %1 com %2 posições, esperadas 150")
                    .arg(i + 1)
                    .arg(lines[i].size()));
    if (total < 2 || !lines.last().startsWith(QLatin1Char('Z')))
        cnab::RaiseInvalid(total, 1, 1, QStringLiteral("o arquivo não termina com o registro Z"));
    const int64_t registros = cnab::Integer(lines.last(), total, 2, 6);
    // The trailer counts itself and the header, so it must equal the number of lines: A, three F
    // and Z make 5.
    if (registros != total)
        cnab::RaiseInvalid(
            total, 2, 6, QStringLiteral("o registro Z conta %1 registros, o arquivo tem %2").arg(registros).arg(total));
    // The records the layout defines besides F; any other code is no part of this layout.
    static const QString kOutros = QStringLiteral("BCDEHIJKLTX");
    TRegistrosF lidos;
    rtl::Currency soma;
    for (int i = 1; i < total - 1; ++i) {
        const QString& l = lines[i];
        const QString codigo = l.left(1);
        if (codigo != QLatin1String("F")) {
            // A, F and Z are not in the list, so a second header or trailer in the middle of the
            // file raises.
            if (codigo.trimmed().isEmpty() || !kOutros.contains(codigo))
                cnab::RaiseInvalid(i + 1, 1, 1, QStringLiteral("registro \"%1\" desconhecido").arg(codigo));
            // Skipped records still count towards the trailer's record total, but add nothing to
            // the sum.
            continue;
        }
        TRegistroF r;
        r.Identificacao = cnab::Text(l, 2, 25);
        r.Agencia = cnab::Text(l, 27, 4);
        r.Conta = cnab::Text(l, 31, 14);
        // The pivot has no effect here, as this format carries a four-digit year.
        r.DataDebito = cnab::Date(l, i + 1, 45, cnab::TDateFormat::yyyymmdd, 0);
        r.Valor = cnab::Money(l, i + 1, 53, 15);
        r.CodigoRetorno = cnab::Text(l, 68, 2);
        r.UsoEmpresa = cnab::Text(l, 70, 60);
        r.Movimento = int(cnab::Integer(l, i + 1, 150, 1));
        // A debit made on no date would settle on none.
        if (IsDebitoEfetuado(r.CodigoRetorno) && r.DataDebito == 0)
            cnab::RaiseInvalid(i + 1, 45, 8,
                               QStringLiteral("débito efetuado sem data válida (\"%1\")").arg(rtl::Copy(l, 45, 8)));
        // The sum takes in F records of every return code, refused debits included, and is
        // compared with the trailer after the loop.
        soma += r.Valor;
        lidos.Add(r);
    }
    const rtl::Currency valorZ = cnab::Money(lines.last(), total, 8, 17);
    if (valorZ != soma)
        cnab::RaiseInvalid(total, 8, 17,
                           QStringLiteral("o registro Z soma %1, os registros F somam %2")
                               .arg(rtl::FormatFloat(QStringLiteral("###,###,##0.00"), valorZ.ToDouble()),
                                    rtl::FormatFloat(QStringLiteral("###,###,##0.00"), soma.ToDouble())));
    CodigoConvenio = cnab::Text(h, 3, 20);
    NomeEmpresa = cnab::Text(h, 23, 20);
    // Unlike Integer, this turns a non-numeric bank number into 0 instead of raising; NSA below is
    // read the same way.
    NumeroBanco = rtl::StrToIntDef(cnab::Text(h, 43, 3), 0);
    NomeBanco = cnab::Text(h, 46, 20);
    DataGeracao = cnab::Date(h, 1, 66, cnab::TDateFormat::yyyymmdd, 0);
    NSA = rtl::StrToIntDef(cnab::Text(h, 74, 6), 0);
    // Replaces the previous list, so reading several returns in turn does not accumulate their
    // records.
    RegistrosF = lidos;
}

} // namespace rvd
