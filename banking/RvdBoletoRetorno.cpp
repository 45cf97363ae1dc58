// The return framing of the boleto component: every layout's file checked against what the layout
// tells of its records before the layout reads a title.

#include "banking/RvdBoleto.h"
#include "banking/RvdCnab.h"
#include "banking/RvdRetorno.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

namespace rvd {

namespace {

using cnab::RaiseInvalid;

// Passes a layout's field on as column and width, so an error points at the exact place in the
// line. It does not return, which is why the checks below need no else.
[[noreturn]] void Raise(int lineNo, const TRvdCampo& f, const QString& why)
{
    RaiseInvalid(lineNo, f.Coluna, f.Tamanho, why);
}

// Makes values padded to different widths comparable: "00120" and "120" both give "120". A field
// of zeros gives an empty text, so zero and blank count as the same value in the checks below.
QString WithoutLeadingZeros(const QString& text)
{
    int i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char('0')) ++i;
    return text.mid(i);
}

// A numeric field as a number's digits: digits only, leading zeros dropped.
QString Number(const QString& line, int lineNo, const TRvdCampo& f)
{
    return WithoutLeadingZeros(cnab::DigitsField(line, lineNo, f.Coluna, f.Tamanho));
}

// For messages only: a code that was blank or zeros is empty by now and would leave a gap in the
// sentence.
QString OrNone(const QString& code) { return code.isEmpty() ? QStringLiteral("nenhum") : code; }

// A code the bank gives (agreement, company code): trimmed, leading zeros dropped.
QString Code(const QString& text) { return WithoutLeadingZeros(rtl::Trim(text)); }

// The account every record of the file must name: the issuer's, or, when the issuer is taken
// from the file, the first one the file names.
class TConferencia {
public:
    explicit TConferencia(const TRvdBoleto& b)
    {
        // Leaves the expected values unset, so that the file supplies them. Otherwise all five are
        // set, even from empty data, and an empty one then matches only a blank or zero field.
        if (b.LeCedenteRetorno) return;
        const TRvdCedente& c = b.Cedente();
        documento_ = WithoutLeadingZeros(rvd::OnlyNumber(c.CNPJCPF()));
        agencia_ = WithoutLeadingZeros(rvd::OnlyNumber(c.Agencia()));
        conta_ = WithoutLeadingZeros(rvd::OnlyNumber(c.Conta()));
        convenio_ = Code(c.Convenio);
        codigoEmpresa_ = Code(c.CodigoCedente);
    }

    // Compares only the fields that the given map declares. The header, the lots and the titles
    // have maps of their own, but all are held against the same expected values, so one file
    // cannot mix two accounts.
    void Confere(const QString& line, int n, const TRvdCamposConta& campos)
    {
        if (campos.Documento.Existe()) {
            const QString doc = Number(line, n, campos.Documento);
            // Refused before Same sees it, or a blank document could become the expected one when
            // the issuer comes from the file.
            if (doc.isEmpty()) Raise(n, campos.Documento, QStringLiteral("CNPJ\\CPF do Cedente em branco"));
            if (!Same(documento_, doc))
                Raise(n, campos.Documento,
                      QStringLiteral("CNPJ\\CPF: %1 do arquivo não corresponde aos dados do Cedente!").arg(doc));
        }
        if (campos.Agencia.Existe() || campos.Conta.Existe()) {
            const QString agencia = campos.Agencia.Existe() ? Number(line, n, campos.Agencia) : QString();
            QString conta = campos.Conta.Existe() ? Number(line, n, campos.Conta) : QString();
            // Some layouts keep the account in two pieces. The second must keep its zeros until
            // they are joined: "00123" and "04" make 12304, whereas dropping them first would make
            // 1234.
            if (campos.Conta.Existe() && campos.ContaFim.Existe())
                conta = WithoutLeadingZeros(
                    conta + cnab::DigitsField(line, n, campos.ContaFim.Coluna, campos.ContaFim.Tamanho));
            const bool agenciaOk = !campos.Agencia.Existe() || Same(agencia_, agencia);
            const bool contaOk = !campos.Conta.Existe() || Same(conta_, conta);
            if (!agenciaOk || !contaOk) {
                // The error covers one span from the start of the agency to the end of the
                // account, which takes the agency to stand first in the line. An agency at column
                // 18 and an account at column 24 with 12 columns give 24 + 12 - 18 = 18 columns.
                const TRvdCampo& a = campos.Agencia.Existe() ? campos.Agencia : campos.Conta;
                const TRvdCampo& z = !campos.Conta.Existe()     ? campos.Agencia
                                     : campos.ContaFim.Existe() ? campos.ContaFim
                                                                : campos.Conta;
                RaiseInvalid(
                    n, a.Coluna, z.Coluna + z.Tamanho - a.Coluna,
                    QStringLiteral("Agencia: %1 \\ Conta: %2 do arquivo não correspondem aos dados do Cedente!")
                        .arg(cnab::Text(line, campos.Agencia.Coluna, campos.Agencia.Tamanho),
                             cnab::Text(line, campos.Conta.Coluna, campos.Conta.Tamanho) +
                                 cnab::Text(line, campos.ContaFim.Coluna, campos.ContaFim.Tamanho)));
            }
        }
        if (campos.Convenio.Existe()) {
            const QString convenio = Code(rtl::Copy(line, campos.Convenio.Coluna, campos.Convenio.Tamanho));
            // Same fills convenio_ when it was unset, so the message below can read its value.
            if (!Same(convenio_, convenio))
                Raise(n, campos.Convenio,
                      QStringLiteral("Convênio %1 do arquivo não corresponde ao do Cedente (%2)")
                          .arg(OrNone(convenio), OrNone(*convenio_)));
        }
        if (campos.CodigoEmpresa.Existe()) {
            const QString codigo = Code(rtl::Copy(line, campos.CodigoEmpresa.Coluna, campos.CodigoEmpresa.Tamanho));
            if (!Same(codigoEmpresa_, codigo))
                Raise(n, campos.CodigoEmpresa, QStringLiteral("Código da Empresa do arquivo inválido"));
        }
    }

private:
    // The first value seen becomes the expected one when none was configured.
    static bool Same(std::optional<QString>& expected, const QString& value)
    {
        if (!expected) expected = value;
        return *expected == value;
    }

    // Unset means not known yet; set but empty means that a blank or zero field is expected. The
    // two must not be merged, or an issuer without an agreement code would accept the code of any
    // file.
    std::optional<QString> documento_, agencia_, conta_, convenio_, codigoEmpresa_;
};

// A title the bank paid needs the day it was paid and the day it was credited: without them the
// settlement would close the instalment on no date and post no bank credit.
void CheckSettlementDates(const TRvdTitulo& t, const QString& line, int n, const TRvdCampo& ocorrencia,
                          const TRvdCampo& credito)
{
    // Call it only after the layout has read the whole title, since it judges the dates stored in
    // t; line and n serve the message alone.
    if (!IsLiquidacao(t.OcorrenciaOriginal.Tipo)) return;
    const auto check = [&](rtl::TDateTime data, const TRvdCampo& f, const QString& what) {
        // A layout that declares no column for a date is not held to it.
        if (data == 0 && f.Existe())
            Raise(n, f,
                  QStringLiteral("título liquidado sem data de %1 válida (\"%2\")")
                      .arg(what, rtl::Copy(line, f.Coluna, f.Tamanho)));
    };
    check(t.DataOcorrencia, ocorrencia, QStringLiteral("pagamento"));
    check(t.DataCredito, credito, QStringLiteral("crédito"));
}

// Reads a one-character code: the record type at column 1 of a CNAB 400 line or column 8 of a CNAB
// 240 one, and the segment at column 14.
QString Kind(const QString& line, int col) { return rtl::Copy(line, col, 1); }

QString Amount(rtl::Currency v) { return rtl::FormatFloat(QStringLiteral("###,###,##0.00"), v.ToDouble()); }

// The counts and sums a CNAB 400 trailer keeps, gathered from the file's titles and compared with
// the trailer's: a title lost or added, or a value changed, refuses the file.
class TTotais400 {
public:
    // Has one counter for each total the layout declares, and one sum for each column that total
    // may add up. somas_[i][k] belongs to Totais[i].Somados[k], and the other methods rely on
    // these sizes.
    explicit TTotais400(const TRvdRetorno400& l) : l_(l), quantidades_(l.Totais.size(), 0), somas_(l.Totais.size())
    {
        for (int i = 0; i < l.Totais.size(); ++i) somas_[i].resize(l.Totais[i].Somados.size());
    }

    // To be called once for each title line and before Confere. A title counts in every total that
    // names its occurrence or names none: with totals for 6, for 9 and 10, and for all, occurrence
    // 9 adds to the last two.
    void Soma(const QString& line, int n)
    {
        if (l_.Totais.isEmpty()) return;
        // Without an occurrence column the code is 0, so a total limited to other occurrences
        // stays at zero.
        const int ocorrencia =
            l_.Ocorrencia.Existe() ? int(cnab::Integer(line, n, l_.Ocorrencia.Coluna, l_.Ocorrencia.Tamanho)) : 0;
        for (int i = 0; i < l_.Totais.size(); ++i) {
            const TRvdTotal400& t = l_.Totais[i];
            if (!t.Ocorrencias.isEmpty() && !t.Ocorrencias.contains(ocorrencia)) continue;
            ++quantidades_[i];
            // The columns are alternatives with separate sums, not parts of one amount.
            for (int k = 0; k < t.Somados.size(); ++k)
                somas_[i][k] += cnab::Money(line, n, t.Somados[k].Coluna, t.Somados[k].Tamanho);
        }
    }

    void Confere(const QString& trailer, int n) const
    {
        for (int i = 0; i < l_.Totais.size(); ++i) {
            const TRvdTotal400& t = l_.Totais[i];
            const QString nome = Nome(t);
            if (t.Quantidade.Existe()) {
                const int64_t quantidade = cnab::Integer(trailer, n, t.Quantidade.Coluna, t.Quantidade.Tamanho);
                // Also refuses a count above zero when the file has no such title, since the
                // counters start at 0.
                if (quantidade != quantidades_[i])
                    Raise(n, t.Quantidade,
                          QStringLiteral("o trailer conta %1 título(s) %2, o arquivo tem %3")
                              .arg(quantidade)
                              .arg(nome)
                              .arg(quantidades_[i]));
            }
            if (t.Valor.Existe() && !t.Somados.isEmpty()) {
                const rtl::Currency valor = cnab::Money(trailer, n, t.Valor.Coluna, t.Valor.Tamanho);
                // The trailer agrees if it equals any one of the sums. With 1,000.00 in one column
                // and 980.00 in another, a trailer of 980.00 passes and one of 1,980.00 does not.
                if (std::find(somas_[i].begin(), somas_[i].end(), valor) == somas_[i].end()) {
                    QStringList somas;
                    // Columns that gave the same sum are shown once.
                    for (const rtl::Currency& s : somas_[i])
                        if (!somas.contains(Amount(s))) somas << Amount(s);
                    Raise(n, t.Valor,
                          QStringLiteral("o trailer soma %1 nos títulos %2, o arquivo soma %3")
                              .arg(Amount(valor), nome, somas.join(QStringLiteral(" ou "))));
                }
            }
        }
    }

private:
    // "06", "09 e 10"; "de todas as ocorrências" for a total over every title.
    QString Nome(const TRvdTotal400& t) const
    {
        if (t.Ocorrencias.isEmpty()) return QStringLiteral("de todas as ocorrências");
        QStringList codigos;
        // Padded to the width of the file's occurrence field, and to two digits at least, so the
        // message shows the code as the file writes it.
        for (int c : t.Ocorrencias) codigos << cnab::Zeros(c, std::max(2, l_.Ocorrencia.Tamanho));
        const QString de = QStringLiteral("de ocorrência ");
        if (codigos.size() < 2) return de + codigos.join(QString());
        // Taken off so that the last code is joined by "e" and the others by commas: 6, 9 and 10
        // read "06, 09 e 10".
        const QString ultimo = codigos.takeLast();
        return de + codigos.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
    }

    // Refers to the caller's layout, which must live as long as this object.
    const TRvdRetorno400& l_;
    std::vector<int64_t> quantidades_;
    std::vector<std::vector<rtl::Currency>> somas_;
};

} // namespace

// ReadReturn400 goes on only if Lido is set in the layout returned here.
TRvdRetorno400 TRvdBancoClass::ReturnLayout400() const { return {}; }

TRvdRetorno240 TRvdBancoClass::ReturnLayout240() const { return {}; }

// Takes nothing from the header, so the issuer and the file's data stay as they were.
void TRvdBancoClass::ReadReturnHeader400(const QString&, const QString&) {}

// Stores nothing, so the title stays as NewTitulo made it.
void TRvdBancoClass::ReadReturnDetail400(const QString&, int, TRvdTitulo&) {}

void TRvdBancoClass::ReadReturnHeader240(const QString&) {}

void TRvdBancoClass::ReadReturnSegment240(QChar, const QString&, int, TRvdTitulo&) {}

// Goes through the file twice: the first pass checks structure, account, sequence and totals, the
// second fills the titles. The second can still raise, on a settled title without its dates for
// example, and LerRetorno then clears the list and restores the issuer.
void TRvdBancoClass::ReadReturn400(const QStringList& lines)
{
    const TRvdRetorno400 L = ReturnLayout400();
    if (!L.Lido) RaiseNotImplemented(QStringLiteral("LerRetorno400"));
    TRvdBoleto& b = Boleto();
    const QString header = lines.value(0);
    const int numero = rtl::StrToIntDef(rtl::Copy(header, L.Banco.Coluna, L.Banco.Tamanho), 0);
    // Some banks file under more than one number, so those in OutrosNumeros are accepted too.
    if (numero != Numero && !L.OutrosNumeros.contains(numero))
        throw rtl::Exception(b.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);

    // The whole file is checked before the issuer or the titles change.
    const int total = int(lines.size());
    // The length is tested first because last() needs a list that is not empty, and a file needs
    // at least a header and a trailer.
    if (total < 2 || Kind(lines.last(), 1) != QLatin1String("9"))
        RaiseInvalid(total, 1, 1, QStringLiteral("o arquivo não termina com o registro trailer (tipo 9)"));
    TConferencia conta(b);
    // The header goes first, so when the issuer is taken from the file its values become the
    // expected ones for the titles.
    conta.Confere(header, 1, L.Header);
    TTotais400 totais(L);
    int primeiro = -1;
    for (int i = 0; i < total; ++i) {
        const QString& line = lines[i];
        const int n = i + 1;
        if (L.Sequencia.Existe()) {
            // The sequence starts at 1 on the header and runs through the trailer, which is why it
            // is tested before those two lines are skipped.
            const int64_t seq = cnab::Integer(line, n, L.Sequencia.Coluna, L.Sequencia.Tamanho);
            if (seq != n)
                Raise(n, L.Sequencia,
                      QStringLiteral("número sequencial %1, esperado %2: falta ou sobra um registro").arg(seq).arg(n));
        }
        if (i == 0 || i == total - 1) continue;
        const QString tipo = Kind(line, 1);
        // A blank type counts as unknown whatever the layout's lists contain; the branch for
        // ignored types makes the same test.
        if (!tipo.trimmed().isEmpty() && L.TiposTitulo.contains(tipo)) {
            conta.Confere(line, n, L.Detalhe);
            totais.Soma(line, n);
            if (primeiro < 0) primeiro = i;
        } else if (tipo.trimmed().isEmpty() || !L.TiposIgnorados.contains(tipo)) {
            RaiseInvalid(n, 1, 1,
                         tipo == QLatin1String("9")
                             ? QStringLiteral("registro trailer (tipo 9) antes do fim do arquivo")
                             : QStringLiteral("registro de tipo \"%1\" desconhecido").arg(tipo));
        }
    }
    // Has to wait for the loop's end, when the titles have all been added.
    totais.Confere(lines.last(), total);

    // The header reader also gets the first title line, or an empty text when the file has no
    // title.
    ReadReturnHeader400(header, primeiro < 0 ? QString() : lines[primeiro]);
    b.ListadeBoletos().Clear();
    for (int i = 1; i < total - 1; ++i) {
        const QString& line = lines[i];
        // Blank types need no test here, as the first pass has already refused them.
        if (!L.TiposTitulo.contains(Kind(line, 1))) continue;
        TRvdTitulo& t = *b.NewTitulo();
        ReadReturnDetail400(line, i + 1, t);
        CheckSettlementDates(t, line, i + 1, L.DataOcorrencia, L.DataCredito);
    }
}

// Works in two passes like ReadReturn400, but the first also follows the nesting of lots and the
// pairing of segments. The second relies on that and can hand each U to the title of the T before
// it.
void TRvdBancoClass::ReadReturn240(const QStringList& lines)
{
    const TRvdRetorno240 L = ReturnLayout240();
    if (!L.Lido) RaiseNotImplemented(QStringLiteral("LerRetorno240"));
    TRvdBoleto& b = Boleto();
    const QString header = lines.value(0);
    // The header's number is compared as a number, but the later lines as text, so they must carry
    // the three digits: bank 33 needs "033".
    const QString banco = cnab::Zeros(Numero, 3);
    if (rtl::StrToIntDef(rtl::Copy(header, 1, 3), 0) != Numero)
        throw rtl::Exception(b.NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome);

    const int total = int(lines.size());
    if (Kind(header, 8) != QLatin1String("0"))
        RaiseInvalid(1, 8, 1, QStringLiteral("o arquivo não começa com o header de arquivo (tipo 0)"));
    if (total < 2 || Kind(lines.last(), 8) != QLatin1String("9"))
        RaiseInvalid(total, 8, 1, QStringLiteral("o arquivo não termina com o trailer de arquivo (tipo 9)"));
    TConferencia conta(b);
    conta.Confere(header, 1, L.Header);

    // The structure: lots of details between their header and trailer, each title a T with its U
    // right after it, then the segments the layout passes over.
    int lotes = 0;
    int inicioLote = -1; // line index of the open lot's header
    int sequencia = 0;   // of the open lot's details
    int linhaT = 0;      // line number of a T still waiting for its U, 0 for none
    bool titulo = false; // a whole title (T and U) came before in this lot
    bool algumT = false; // a T came before in the file
    // Starts after the header, which is checked above, and includes the last line, whose counts
    // close the file.
    for (int i = 1; i < total; ++i) {
        const QString& line = lines[i];
        const int n = i + 1;
        if (rtl::Copy(line, 1, 3) != banco)
            RaiseInvalid(n, 1, 3, QStringLiteral("registro do banco \"%1\"").arg(rtl::Copy(line, 1, 3)));
        const QString tipo = Kind(line, 8);
        const bool ultima = i == total - 1;
        // Tested before the line's own type is looked at, so a T followed by a lot trailer or by
        // the file trailer is refused as well.
        if (linhaT > 0 && !(tipo == QLatin1String("3") && Kind(line, 14) == QLatin1String("U")))
            RaiseInvalid(n, 14, 1, QStringLiteral("esperado o segmento U do segmento T da linha %1").arg(linhaT));
        // The last line is already known to be of type 9; ultima sends it to the final branch, the
        // only one that compares the file's counts.
        if (tipo == QLatin1String("1") && !ultima) {
            if (inicioLote >= 0)
                RaiseInvalid(n, 8, 1,
                             QStringLiteral("lote da linha %1 sem o seu trailer (tipo 5)").arg(inicioLote + 1));
            conta.Confere(line, n, L.Lote);
            inicioLote = i;
            // The numbering and the need for a complete title start again with the lot, while
            // algumT goes on for the whole file.
            sequencia = 0;
            titulo = false;
            ++lotes;
        } else if (tipo == QLatin1String("3") && !ultima) {
            if (inicioLote < 0) RaiseInvalid(n, 8, 1, QStringLiteral("registro de detalhe fora de um lote"));
            const int64_t seq = cnab::Integer(line, n, 9, 5);
            // Raised before the comparison, so the first detail of a lot must be number 1. Ignored
            // segments and a U that is passed over count too, since this comes before the segment
            // is examined.
            if (seq != ++sequencia)
                RaiseInvalid(n, 9, 5,
                             QStringLiteral("número do registro no lote %1, esperado %2: falta ou sobra um registro")
                                 .arg(seq)
                                 .arg(sequencia));
            const QString segmento = Kind(line, 14);
            if (segmento == QLatin1String("T")) {
                // The account is checked on the T alone.
                conta.Confere(line, n, L.SegmentoT);
                linhaT = n;
                algumT = true;
            } else if (segmento == QLatin1String("U")) {
                // A U without its T passes only if the layout allows it, no T came before in the
                // file and columns 78 to 92 hold zero. It leaves titulo as it was, so an ignored
                // segment right after it is still refused.
                if (linhaT == 0) {
                    // Passed over only when it settles nothing: a payment whose T is lost would
                    // never reach its instalment.
                    if (!(L.SegmentoUSemTituloIgnorado && !algumT && cnab::Integer(line, n, 78, 15) == 0))
                        RaiseInvalid(n, 14, 1, QStringLiteral("segmento U sem o seu segmento T"));
                } else {
                    linhaT = 0;
                    titulo = true;
                }
            } else if (!segmento.trimmed().isEmpty() && L.SegmentosIgnorados.contains(segmento)) {
                // The layout passes over these segments, yet they must follow a complete T and U
                // in the same lot; one ahead of the first title points to a lost record.
                if (!titulo) RaiseInvalid(n, 14, 1, QStringLiteral("segmento %1 fora de um título").arg(segmento));
            } else {
                RaiseInvalid(n, 14, 1, QStringLiteral("segmento \"%1\" desconhecido").arg(segmento));
            }
        } else if (tipo == QLatin1String("5") && !ultima) {
            if (inicioLote < 0) RaiseInvalid(n, 8, 1, QStringLiteral("trailer de lote fora de um lote"));
            const int64_t quantidade = cnab::Integer(line, n, 18, 6);
            // The count includes the lot's own header and trailer. With the header at index 1, T
            // at 2, U at 3 and the trailer at 4, it is 4 - 1 + 1 = 4.
            if (quantidade != i - inicioLote + 1)
                RaiseInvalid(n, 18, 6,
                             QStringLiteral("o trailer do lote conta %1 registros, o lote tem %2")
                                 .arg(quantidade)
                                 .arg(i - inicioLote + 1));
            // Closes the lot, so a detail that comes before the next lot header is refused.
            inicioLote = -1;
        } else if (!ultima) {
            RaiseInvalid(n, 8, 1,
                         tipo == QLatin1String("9")
                             ? QStringLiteral("trailer de arquivo (tipo 9) antes do fim do arquivo")
                             : QStringLiteral("registro de tipo \"%1\" desconhecido").arg(tipo));
        } else {
            // An open lot would also upset the counts, but this message names the lot that lacks
            // its trailer.
            if (inicioLote >= 0)
                RaiseInvalid(n, 8, 1,
                             QStringLiteral("lote da linha %1 sem o seu trailer (tipo 5)").arg(inicioLote + 1));
            const int64_t quantidadeLotes = cnab::Integer(line, n, 18, 6);
            if (quantidadeLotes != lotes)
                RaiseInvalid(
                    n, 18, 6,
                    QStringLiteral("o trailer conta %1 lotes, o arquivo tem %2").arg(quantidadeLotes).arg(lotes));
            const int64_t quantidade = cnab::Integer(line, n, 24, 6);
            // Counts all the lines, file header and trailer included: a file with one lot of a
            // single T and U has 6 records and 1 lot.
            if (quantidade != total)
                RaiseInvalid(
                    n, 24, 6,
                    QStringLiteral("o trailer conta %1 registros, o arquivo tem %2").arg(quantidade).arg(total));
        }
    }

    // From here on the issuer and the list may change, as the structure has been accepted.
    ReadReturnHeader240(header);
    b.ListadeBoletos().Clear();
    // Stays null until the first T, which makes the loop skip a U that the check let pass ahead of
    // all titles.
    TRvdTitulo* t = nullptr;
    for (int i = 1; i < total - 1; ++i) {
        const QString& line = lines[i];
        if (Kind(line, 8) != QLatin1String("3")) continue;
        const QString segmento = Kind(line, 14);
        if (segmento == QLatin1String("T")) {
            t = b.NewTitulo();
            ReadReturnSegment240(QLatin1Char('T'), line, i + 1, *t);
        } else if (segmento == QLatin1String("U") && t) {
            ReadReturnSegment240(QLatin1Char('U'), line, i + 1, *t);
            // Done on the U because only then has the title been read in full; the columns quoted
            // in an error are those of the U line.
            CheckSettlementDates(*t, line, i + 1, L.DataOcorrencia, L.DataCredito);
        }
    }
}

} // namespace rvd
