/*
 * Reads a saved NFS-e file into a component, prints it through the DANFSE and mails it with its
 * PDF. Both jobs build a TDanfse, whose constructor wires component and print together and loads
 * the file, so printing can follow at once. Register must run before the screens reach these
 * functions through SalesScreens::NfseService().
 */
#include "finance/receivables/ReceberNfseImpressao.h"

#include "core/DadosU.h"
#include "fiscal/nfse/NFSeXmlReader.h"
#include "fiscal/nfse/component/RvdNFSeNotasFiscais.h"
#include "fiscal/prints/RvdNFSeDANFSeRL.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RERuZuze.h"
#include "platform/win/Paths.h"
#include "sales/SalesScreens.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ReceberNfseImpressao {

namespace {

QString Local(const QString& arquivo) { return win::IsWindowsPath(arquivo) ? win::MapPath(arquivo) : arquivo; }

QString ComBarra(QString pasta)
{
    // An empty folder stays empty, because a lone slash would mean the root.
    if (!pasta.isEmpty() && !pasta.endsWith(u'/') && !pasta.endsWith(u'\\')) pasta += u'/';
    return pasta;
}

// The NFS-e component with the saved NFS-e and its DANFSE, PDFs going to `pasta`.
struct TDanfse {
    nfse::TRvdNFSe componente;
    dfe::TRvdNFSeDANFSeRL danfse;
    // codigoMunicipio and pastaIni: the company's municipality and the folder of its Cidades.ini.
    TDanfse(const QString& arquivo, const QString& pasta, int codigoMunicipio = 0, const QString& pastaIni = QString())
    {
        danfse.ApplyScreenPreset(false);
        componente.SetDANFSE(&danfse);
        danfse.SetPathPDF(ComBarra(pasta));
        nfse::LerNFSeArquivo(arquivo, componente.NotasFiscais().AddItem().NFSe(), codigoMunicipio, pastaIni);
    }
    // Item 0 exists because the constructor added it.
    nfse::TNFSe& Nota() { return componente.NotasFiscais().ItemAt(0).NFSe(); }
};

} // namespace

QString Imprime(const QString& arquivo, const NfseSettings::TConfigNfse& config)
{
    // PathGer takes the PDF when CaminhoNfse is empty.
    TDanfse d(Local(arquivo), config.CaminhoNfse.isEmpty() ? config.PathGer : config.CaminhoNfse,
              config.CodigoMunicipio, config.PathIni);
    d.componente.Configuracoes().Geral().PathIniProvedor = config.PathIni;
    d.danfse.Logo = config.LogoPrefeitura;
    d.danfse.PrestLogo = config.LogoEmpresa;
    d.danfse.Prefeitura = config.Prefeitura;
    d.danfse.ImprimirDANFSe();
    d.danfse.ImprimirDANFSePDF();
    // Read after ImprimirDANFSePDF, which makes the file being named.
    return d.danfse.ArquivoPDF();
}

void EnviaEmail(const QString& arquivo, const QString& to, const QString& subject, const QStringList& message)
{
    const QString xml = Local(arquivo);
    const QString pasta = QFileInfo(xml).absolutePath();
    TDanfse d(xml, pasta);
    const QString chave = d.componente.NFSeFileKey(&d.Nota());
    QString pdf = QDir(pasta).filePath(chave + QStringLiteral("-nfse.pdf"));
    // A PDF already in the folder under the file key is mailed as it is.
    if (!QFileInfo::exists(pdf)) {
        d.danfse.ImprimirDANFSePDF();
        pdf = d.danfse.ArquivoPDF();
    }
    // Opened before the mail component is touched, so an unreadable XML raises with no message
    // half built.
    QFile f(xml);
    if (!f.open(QIODevice::ReadOnly))
        throw rtl::Exception(QStringLiteral("Arquivo de NFS-e não encontrado: %1").arg(xml));
    if (!dadosF || !dadosF->RERuZuze1) throw rtl::Exception(QStringLiteral("Componente RERuZuze não associado"));
    rvd::TRERuZuze& mail = *dadosF->RERuZuze1;
    // The component is shared by the station, so what an earlier message left must go first.
    mail.Clear();
    mail.CharSet = rvd::TMailCharset::UTF_8;
    mail.IsHTML = false;
    mail.AltBody << QStringLiteral("NOTA FISCAL");
    mail.AddAddress(to);
    mail.Subject = subject;
    mail.Body = message;
    mail.AddAttachment(pdf);
    // The attachment is named from the file key, whatever the name on disk.
    mail.AddAttachment(f.readAll(), chave + QStringLiteral("-nfse.xml"));
    mail.Send();
}

void Register()
{
    SalesScreens::NfseService().Imprime = &Imprime;
    SalesScreens::NfseService().EnviaEmail = &EnviaEmail;
    SalesScreens::NfseService().Provedor = &nfse::CityFileProvider;
}

} // namespace ReceberNfseImpressao
