#pragma once
// What the fiscal data module needs of the CT-e and MDF-e components until their documents, XML
// and web services are built: the shared configuration of a fiscal document component, the
// kind's own folders, the status value and its change event.

#include "fiscal/core/service/RvdDFe.h"

namespace issuing {

enum TStatusRvdCTe { stCTeIdle,
                     stCTeStatusServico,
                     stCTeRecepcao,
                     stCTeRetRecepcao,
                     stCTeConsulta,
                     stCTeCancelamento,
                     stCTeInutilizacao,
                     stCTeRecibo,
                     stCTeCadastro,
                     stCTeEmail };

enum TStatusRvdMDFe { stMDFeIdle,
                      stMDFeStatusServico,
                      stMDFeRecepcao,
                      stMDFeRetRecepcao,
                      stMDFeConsulta,
                      stMDFeRecibo,
                      stMDFeCadastro,
                      stMDFeEvento };

// A document component with a status that raises OnStatusChange when it changes.
class TRvdStatusDFe : public dfe::TRvdDFe {
public:
    using dfe::TRvdDFe::TRvdDFe;
    int Status() const { return status_; }
    void SetStatus(int value)
    {
        if (value == status_) return;
        status_ = value;
        if (OnStatusChange) OnStatusChange();
    }

private:
    int status_ = 0;
};

class TRvdCTe : public TRvdStatusDFe {
public:
    using TRvdStatusDFe::TRvdStatusDFe;
    QString GetNomeModeloDFe() override { return QStringLiteral("CTe"); }
    QString GetNameSpaceURI() override { return QStringLiteral("http://www.portalfiscal.inf.br/cte"); }
    // The kind's folders (Windows names, mapped where files are written).
    QString PathCTe, PathInu, PathEvento;
    bool SalvarApenasCTeProcessados = false;
    bool EmissaoPathCTe = false;
};

class TRvdMDFe : public TRvdStatusDFe {
public:
    using TRvdStatusDFe::TRvdStatusDFe;
    QString GetNomeModeloDFe() override { return QStringLiteral("MDFe"); }
    QString GetNameSpaceURI() override { return QStringLiteral("http://www.portalfiscal.inf.br/mdfe"); }
    QString PathMDFe, PathEvento;
    bool SalvarApenasMDFeProcessados = false;
};

} // namespace issuing
