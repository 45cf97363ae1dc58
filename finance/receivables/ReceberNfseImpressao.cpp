#include "finance/receivables/ReceberNfseImpressao.h"

#include "fiscal/nfse/NFSeXmlReader.h"
#include "fiscal/prints/RvdNFSeDANFSeRL.h"
#include "platform/win/Paths.h"
#include "sales/SalesScreens.h"

namespace ReceberNfseImpressao {

QString Imprime(const QString& arquivo, const CadVendaNfse::TConfigNfse& config)
{
    nfse::TRvdNFSe componente;
    dfe::TRvdNFSeDANFSeRL danfse;
    danfse.ApplyScreenPreset(false);
    componente.SetDANFSE(&danfse);
    componente.Configuracoes.Geral.PathIniProvedor = config.PathIni;
    danfse.Logo = config.LogoPrefeitura;
    danfse.PrestLogo = config.LogoEmpresa;
    danfse.Prefeitura = config.Prefeitura;
    QString pasta = config.CaminhoNfse.isEmpty() ? config.PathGer : config.CaminhoNfse;
    if (!pasta.isEmpty() && !pasta.endsWith(u'/') && !pasta.endsWith(u'\\')) pasta += u'/';
    danfse.SetPathPDF(pasta);
    const QString local = win::IsWindowsPath(arquivo) ? win::MapPath(arquivo) : arquivo;
    componente.NotasFiscais.push_back({nfse::LerNFSeArquivo(local)});
    danfse.ImprimirDANFSe();
    danfse.ImprimirDANFSePDF();
    return danfse.ArquivoPDF();
}

void Register() { SalesScreens::NfseService().Imprime = &Imprime; }

} // namespace ReceberNfseImpressao
