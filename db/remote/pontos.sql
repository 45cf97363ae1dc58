-- The loyalty points database shared by the participating firms (MariaDB 10.5 or later, or
-- MySQL 8). Run it once as the database's administrator, inside the database the installations
-- are given (mirav.ini [Pontos] Database):
--
--   mariadb --ssl pontos < db/remote/pontos.sql
--
-- Each installation gets its own account, which sees and changes only the rows it wrote, through
-- the view `empresa`; the table behind it is the administrator's alone:
--
--   CREATE USER 'loja_centro'@'%' IDENTIFIED BY '...' REQUIRE SSL;
--   GRANT SELECT, INSERT, UPDATE ON pontos.empresa TO 'loja_centro'@'%';
--
-- The server must offer TLS (ssl_cert, ssl_key) with a certificate the installations can check
-- (mirav.ini [Pontos] CA), and should refuse plain connections (require_secure_transport=ON).

CREATE TABLE IF NOT EXISTS empresas (
    empresa_id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    empresa_fantasia VARCHAR(60),
    empresa_cnpj VARCHAR(20),
    empresa_plano VARCHAR(60),
    empresa_percentual DOUBLE,
    -- The installation account that registered the firm.
    empresa_conta VARCHAR(80) NOT NULL DEFAULT '',
    KEY empresas_conta_cnpj (empresa_conta, empresa_cnpj)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb4;

-- A row belongs to the account that inserts it, whatever the insert says, and stays with it.
DROP TRIGGER IF EXISTS empresas_dono_bi;
CREATE TRIGGER empresas_dono_bi BEFORE INSERT ON empresas FOR EACH ROW
    SET NEW.empresa_conta = SUBSTRING_INDEX(USER(), '@', 1);
DROP TRIGGER IF EXISTS empresas_dono_bu;
CREATE TRIGGER empresas_dono_bu BEFORE UPDATE ON empresas FOR EACH ROW
    SET NEW.empresa_conta = OLD.empresa_conta;

-- What an installation sees: its own rows, without the owner column.
CREATE OR REPLACE SQL SECURITY DEFINER VIEW empresa AS
    SELECT empresa_id, empresa_fantasia, empresa_cnpj, empresa_plano, empresa_percentual
    FROM empresas
    WHERE empresa_conta = SUBSTRING_INDEX(USER(), '@', 1);
