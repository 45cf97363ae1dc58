// A saved NFS-e read back for the print: the first note of the file, its namespace prefixes
// taken off as the answer readers do, then the NFS-e reader on it.

#include "fiscal/nfse/NFSeXmlReader.h"

#include "fiscal/nfse/RvdNFSe.h"
#include "fiscal/nfse/readers/nfsNFSeR.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"

#include <QFile>

namespace nfse {

namespace nfse_arquivo {

// The text up to the end of its first note; empty when a note is opened and never closed.
QString PrimeiraNota(const QString& texto)
{
    for (const QLatin1String fim : {QLatin1String("</CompNfse>"), QLatin1String("</Nfse>")}) {
        const qsizetype i = texto.indexOf(fim);
        if (i >= 0) return texto.left(i + fim.size());
    }
    if (texto.contains(QLatin1String("<CompNfse")) || texto.contains(QLatin1String("<Nfse"))) return QString();
    return texto;
}

// The provider that Cidades.ini gives the company's municipality; proNenhum when there is no
// such file or it names none.
TnfseProvedor ProvedorDaEmpresa(int codigoMunicipio, const QString& pasta)
{
    if (codigoMunicipio == 0 || pasta.isEmpty()) return TnfseProvedor::proNenhum;
    // The reader opens the file under this very name.
    if (!rtl::FileExists(win::MapPath(pasta + QStringLiteral("/Cidades.ini")))) return TnfseProvedor::proNenhum;
    try {
        bool ok = false;
        const TnfseProvedor p = TextToNfseProvedor(ok, CityFileProvider(codigoMunicipio, pasta));
        return ok ? p : TnfseProvedor::proNenhum;
    } catch (const rtl::Exception&) {
        return TnfseProvedor::proNenhum;
    }
}

// Without a provider, the ABRASF layout whose shape the note has: version 2 carries the
// declaration the issuer sent.
TnfseProvedor ProvedorPelaForma(const QString& nota)
{
    const bool v2 =
        nota.contains(QLatin1String("DeclaracaoPrestacaoServico")) || nota.contains(QLatin1String("versao=\"2"));
    return v2 ? TnfseProvedor::proABRASFv2 : TnfseProvedor::proABRASFv1;
}

ERvdNFSeException Invalido(const QString& motivo)
{
    return ERvdNFSeException(QStringLiteral("Arquivo de NFS-e inválido: ") + motivo);
}

} // namespace nfse_arquivo

void LerNFSeXml(const QByteArray& xml, TNFSe& n, int codigoMunicipio, const QString& pastaCidades)
{
    const QString texto = QString::fromUtf8(xml);
    if (!texto.contains(QLatin1Char('<'))) throw nfse_arquivo::Invalido(QStringLiteral("o texto não é XML"));
    const QString nota = nfse_arquivo::PrimeiraNota(texto);
    if (nota.isEmpty()) throw nfse_arquivo::Invalido(QStringLiteral("a NFS-e está incompleta"));

    const TnfseProvedor empresa = nfse_arquivo::ProvedorDaEmpresa(codigoMunicipio, pastaCidades);
    TNFSeR r(&n);
    if (empresa != TnfseProvedor::proNenhum) {
        r.ProvedorConf = empresa;
        r.PathIniCidades = pastaCidades;
    } else {
        // No city file to look the document's municipality up in.
        r.Provedor = nfse_arquivo::ProvedorPelaForma(nota);
    }
    r.Leitor.Arquivo = RemoveNamespacePrefixes(nota, empresa != TnfseProvedor::proNenhum ? empresa : r.Provedor);
    bool lido = false;
    try {
        lido = r.ReadDocument();
    } catch (const rtl::Exception& e) {
        throw nfse_arquivo::Invalido(e.Message());
    }
    if (!lido) throw ERvdNFSeException(QStringLiteral("Nenhuma NFS-e encontrada no arquivo."));

    // The print lists the service as one item when the note has none.
    if (n.Servico.ItemServico.Count() == 0 && n.Servico.Valores.ValorServicos != rtl::Currency()) {
        TItemServicoCollectionItem& item = n.Servico.ItemServico.Add();
        item.Descricao = n.Servico.Discriminacao;
        item.Quantidade = rtl::Currency(1);
        item.ValorUnitario = item.ValorTotal = n.Servico.Valores.ValorServicos;
    }
}

void LerNFSeArquivo(const QString& arquivo, TNFSe& nfse, int codigoMunicipio, const QString& pastaCidades)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ERvdNFSeException(QStringLiteral("Arquivo de NFS-e não encontrado: %1").arg(arquivo));
    LerNFSeXml(f.readAll(), nfse, codigoMunicipio, pastaCidades);
}

} // namespace nfse
