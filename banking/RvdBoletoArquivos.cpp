/*
 * Turns the list of titles into a CNAB remittance file and reads a bank's return file back into
 * the same list. Both directions leave the content of the records to the bank class behind banco_,
 * while the code here settles paths, the 240 or 400 column format, ANSI conversion and line ends.
 * Writing builds the full text before the output file is opened. Reading recognises the format
 * from the first line, may exchange the bank layout for the one the file names, and puts the
 * component's earlier settings back when the layout's reader raises.
 */
#include "banking/RvdBoleto.h"
#include "banking/RvdCnab.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"
#include "platform/win/Paths.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace rvd {

// Returns the name before MapPath is applied, so the caller gets the path in its configured form
// and must map it again to open the file.
QString TRvdBoleto::GerarRemessa(int numeroRemessa)
{
    if (lista_.Count() == 0) throw rtl::Exception(QStringLiteral("Lista de Boletos está vazia"));
    CheckIssuer();
    // A blank folder needs its own test: an empty QDir path means the current directory, which
    // exists, so exists() alone would accept it.
    const QString folder = rtl::Trim(DirArqRemessa).isEmpty() ? QString() : win::MapFolder(DirArqRemessa, true);
    if (folder.isEmpty() || !QDir(folder).exists())
        throw rtl::Exception(QStringLiteral("Diretório inválido:") + cnab::kCrLf + DirArqRemessa);

    TRvdBancoClass& layout = banco_->BancoClass();
    const QString fileName =
        NomeArqRemessa.isEmpty() ? layout.RemittanceFileName() : RemittanceFolderFile(NomeArqRemessa);

    // Every record is built before anything touches the disk.
    for (int i = 0; i < lista_.Count(); ++i) layout.CheckTitleValue(*lista_[i]);
    // WriteTrailer240 receives the lines gathered so far, file header included, and returns its
    // own to append. The 400 column writers append to lines themselves, so in both formats the
    // trailer has to come last.
    QStringList lines;
    if (LayoutRemessa == c240) {
        lines << layout.WriteHeader240(numeroRemessa);
        for (int i = 0; i < lista_.Count(); ++i) lines << layout.WriteDetail240(*lista_[i]);
        lines << layout.WriteTrailer240(lines);
    } else {
        layout.WriteHeader400(numeroRemessa, lines);
        for (int i = 0; i < lista_.Count(); ++i) layout.WriteDetail400(*lista_[i], lines);
        layout.WriteTrailer400(lines);
    }
    // join only puts line ends between records; the extra one closes the last record.
    QString text = lines.join(cnab::kCrLf) + cnab::kCrLf;
    if (RemoveAcentosArqRemessa) text = cnab::StripAccents(text);

    // Written under a temporary name and renamed: a failed write leaves no partial file.
    QSaveFile file(win::MapPath(fileName));
    // Converted before writing because the check below compares byte counts, and the length of the
    // QString need not equal that of the ANSI text.
    const QByteArray bytes = rvd::NativeStringToAnsi(text);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo de remessa:") + cnab::kCrLf + fileName +
                             cnab::kCrLf + file.errorString());
    return fileName;
}

namespace {

// What a return reader may change besides the titles, kept to undo a failed reading.
struct TEstadoRetorno {
    TRvdLayoutRemessa layoutRemessa;
    int numeroArquivo;
    rtl::TDateTime dataArquivo, dataCreditoLanc;
};

// CRLF is folded first; replacing a lone CR first would turn one CRLF into two line ends. Blank
// lines at the end are dropped, so "A\r\nB\r\n\r\n" gives A and B, while a blank line in the
// middle stays and fails the length check in LerRetorno.
QStringList SplitLines(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = t.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

} // namespace

void TRvdBoleto::LerRetorno()
{
    // Cleared before any check, so even a missing name or file leaves an empty list and not the
    // titles of an earlier reading.
    lista_.Clear();
    if (NomeArqRetorno.isEmpty()) throw rtl::Exception(QStringLiteral("NomeArqRetorno deve ser informado."));
    QString nome = NomeArqRetorno;
    const bool relativo = !win::IsWindowsPath(nome) && !nome.startsWith(QLatin1Char('/'));
    // The name is tried as given first; DirArqRetorno is joined only to a relative name that was
    // not found that way.
    if (!win::FileExists(nome) && relativo && !DirArqRetorno.isEmpty()) {
        nome = FolderFile(DirArqRetorno, NomeArqRetorno);
    }
    QFile file(win::MapPath(nome));
    if (!win::FileExists(nome) || !file.open(QIODevice::ReadOnly))
        throw rtl::Exception(QStringLiteral("Arquivo não encontrado:") + cnab::kCrLf + nome);
    const QStringList lines = SplitLines(rvd::AnsiToNativeString(file.readAll()));
    file.close();
    if (lines.isEmpty())
        throw rtl::Exception(QStringLiteral("O Arquivo de Retorno:") + cnab::kCrLf + nome + cnab::kCrLf +
                             QStringLiteral("está vazio.") + cnab::kCrLf +
                             QStringLiteral(" Não há dados para processar"));

    const QString& first = lines.first();
    TRvdLayoutRemessa layout;
    int numeroBanco;
    // The length of the first line alone decides the format, and a marker inside it then tells a
    // return from a remittance.
    if (first.size() == 240) {
        if (rtl::Copy(first, 143, 1) != QLatin1String("2"))
            throw rtl::Exception(QStringLiteral("Não é um arquivo de Retorno de cobrança com layout CNAB240"));
        layout = c240;
        // A bank field that is no number becomes 0 and goes through the same comparison with the
        // issuer's bank as any other number.
        numeroBanco = rtl::StrToIntDef(rtl::Copy(first, 1, 3), 0);
    } else if (first.size() == 400) {
        if (!first.startsWith(QLatin1String("02RETORNO")))
            throw rtl::Exception(QStringLiteral("Não é um arquivo de Retorno de cobrança com layout CNAB400"));
        layout = c400;
        numeroBanco = rtl::StrToIntDef(rtl::Copy(first, 77, 3), 0);
    } else {
        throw rtl::Exception(QStringLiteral("Não é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400"));
    }
    // A reader takes columns by position: a line of another length would shift every field.
    for (int i = 1; i < lines.size(); ++i)
        if (lines[i].size() != first.size())
            throw cnab::EArquivoRetornoInvalido(
                QStringLiteral("Arquivo de retorno inválido: linha %1 com %2 colunas, esperadas %3")
                    .arg(i + 1)
                    .arg(lines[i].size())
                    .arg(first.size()));

    // Saved once the format checks have passed and before anything but the list has changed.
    const TEstadoRetorno estado{LayoutRemessa, NumeroArquivo, DataArquivo, DataCreditoLanc};
    TRvdCedente cedenteAntes(this);
    cedenteAntes.Assign(*cedente_);
    std::unique_ptr<TRvdBancoClass> layoutAntes;
    const TRvdTipoCobranca tipoAntes = banco_->TipoCobranca();

    // A bank known by several numbers (Santander: 8, 33, 353) is still the issuer's bank. A number
    // no bank has, or a bank field that is no number, names another bank's file.
    bool mesmoLayout = false;
    if (banco_->TipoCobranca() != cobNenhum) {
        try {
            mesmoLayout = BankNumberToTipoCobranca(numeroBanco) == banco_->TipoCobranca();
        } catch (const rtl::Exception&) {
            // A number no bank has is not the issuer's layout: the check below names the file.
        }
    }
    // The layout stays when the number is the bank's own, maps to the same bank type, or is its
    // correspondent's; a correspondent of 0 means there is none. For a bank set up as 33, a file
    // from 353 keeps the current layout.
    if (numeroBanco != banco_->Numero() && !mesmoLayout &&
        (banco_->NumeroCorrespondente() == 0 || numeroBanco != banco_->NumeroCorrespondente())) {
        if (!LeCedenteRetorno) throw rtl::Exception(QStringLiteral("Arquivo de retorno de banco diferente do Cedente"));
        const TRvdTipoCobranca tipo = BankNumberToTipoCobranca(numeroBanco);
        // layoutAntes now owns the replaced layout and frees it on return, so after a good reading
        // the bank keeps the file's layout.
        layoutAntes = banco_->ExchangeLayout(CreateBancoClass(tipo, banco_.get()), tipo);
    }

    // Taken after the exchange, so that it refers to the layout that will read the file.
    TRvdBancoClass& leitor = banco_->BancoClass();
    const int tamanhoNossoNum = leitor.TamanhoMaximoNossoNum;
    try {
        LayoutRemessa = layout;
        if (layout == c240) leitor.ReadReturn240(lines);
        else leitor.ReadReturn400(lines);
        leitor.TamanhoMaximoNossoNum = tamanhoNossoNum;
    } catch (...) {
        // Must come before the exchange below, which takes this reader out of the bank and lets it
        // be destroyed.
        leitor.TamanhoMaximoNossoNum = tamanhoNossoNum;
        lista_.Clear();
        LayoutRemessa = estado.layoutRemessa;
        NumeroArquivo = estado.numeroArquivo;
        DataArquivo = estado.dataArquivo;
        DataCreditoLanc = estado.dataCreditoLanc;
        cedente_->Assign(cedenteAntes);
        // layoutAntes is null when no exchange took place, and then the bank already has its own
        // layout.
        if (layoutAntes) banco_->ExchangeLayout(std::move(layoutAntes), tipoAntes);
        throw;
    }
}

} // namespace rvd
