-- Puerto Rico and the U.S. Virgin Islands join the states, with their
-- telephone area codes and one location per ZIP code (a municipio or an
-- island district as its county), in a database installed before the seed
-- data held them. As the seed load does, it adds only rows that are not there
-- yet, so an installation that had them from db/seed/ keeps its rows.

CREATE TEMP TABLE territory_state ON COMMIT DROP AS
SELECT code::citext AS code, name FROM (VALUES ('PR', 'Puerto Rico'), ('VI', 'Virgin Islands')) AS t (code, name);

INSERT INTO state (short_name, full_name)
SELECT t.code, t.name FROM territory_state t
 WHERE NOT EXISTS (SELECT 1 FROM state s WHERE s.short_name = t.code)
 ORDER BY t.code;

-- The first row of each code, as the seed load takes it.
CREATE TEMP TABLE territory_state_id ON COMMIT DROP AS
SELECT DISTINCT ON (s.short_name) s.id, s.short_name AS code
  FROM state s JOIN territory_state t ON t.code = s.short_name
 ORDER BY s.short_name, s.id;

INSERT INTO area (state_id, area_code)
SELECT s.id, a.area_code
  FROM (VALUES ('PR', '787'), ('PR', '939'), ('VI', '340')) AS a (code, area_code)
  JOIN territory_state_id s ON s.code = a.code::citext
 WHERE NOT EXISTS (SELECT 1 FROM area x WHERE x.state_id = s.id AND x.area_code = a.area_code)
 ORDER BY 1, 2;

INSERT INTO location (state_id, name, zip_code, county)
SELECT s.id, z.place, z.zip, z.county
  FROM (VALUES
    ('00601', 'Adjuntas', 'Adjuntas', 'PR'),
    ('00602', 'Aguada', 'Aguada', 'PR'),
    ('00603', 'Aguadilla', 'Aguadilla', 'PR'),
    ('00606', 'Maricao', 'Maricao', 'PR'),
    ('00610', 'Anasco', 'Añasco', 'PR'),
    ('00611', 'Angeles', 'Utuado', 'PR'),
    ('00612', 'Arecibo', 'Arecibo', 'PR'),
    ('00616', 'Bajadero', 'Arecibo', 'PR'),
    ('00617', 'Barceloneta', 'Barceloneta', 'PR'),
    ('00622', 'Boqueron', 'Cabo Rojo', 'PR'),
    ('00623', 'Cabo Rojo', 'Cabo Rojo', 'PR'),
    ('00624', 'Penuelas', 'Peñuelas', 'PR'),
    ('00627', 'Camuy', 'Camuy', 'PR'),
    ('00631', 'Castaner', 'Lares', 'PR'),
    ('00637', 'Sabana Grande', 'Sabana Grande', 'PR'),
    ('00638', 'Ciales', 'Ciales', 'PR'),
    ('00641', 'Utuado', 'Utuado', 'PR'),
    ('00646', 'Dorado', 'Dorado', 'PR'),
    ('00647', 'Ensenada', 'Guánica', 'PR'),
    ('00650', 'Florida', 'Florida', 'PR'),
    ('00652', 'Garrochales', 'Arecibo', 'PR'),
    ('00653', 'Guanica', 'Guánica', 'PR'),
    ('00656', 'Guayanilla', 'Guayanilla', 'PR'),
    ('00659', 'Hatillo', 'Hatillo', 'PR'),
    ('00660', 'Hormigueros', 'Hormigueros', 'PR'),
    ('00662', 'Isabela', 'Isabela', 'PR'),
    ('00664', 'Jayuya', 'Jayuya', 'PR'),
    ('00667', 'Lajas', 'Lajas', 'PR'),
    ('00669', 'Lares', 'Lares', 'PR'),
    ('00670', 'Las Marias', 'Las Marías', 'PR'),
    ('00674', 'Manati', 'Manatí', 'PR'),
    ('00676', 'Moca', 'Moca', 'PR'),
    ('00677', 'Rincon', 'Rincón', 'PR'),
    ('00678', 'Quebradillas', 'Quebradillas', 'PR'),
    ('00680', 'Mayaguez', 'Mayagüez', 'PR'),
    ('00682', 'Mayaguez', 'Mayagüez', 'PR'),
    ('00683', 'San German', 'San Germán', 'PR'),
    ('00685', 'San Sebastian', 'San Sebastián', 'PR'),
    ('00687', 'Morovis', 'Morovis', 'PR'),
    ('00688', 'Sabana Hoyos', 'Arecibo', 'PR'),
    ('00690', 'San Antonio', 'Aguadilla', 'PR'),
    ('00692', 'Vega Alta', 'Vega Alta', 'PR'),
    ('00693', 'Vega Baja', 'Vega Baja', 'PR'),
    ('00694', 'Vega Baja', 'Vega Baja', 'PR'),
    ('00698', 'Yauco', 'Yauco', 'PR'),
    ('00703', 'Aguas Buenas', 'Aguas Buenas', 'PR'),
    ('00704', 'Aguirre', 'Salinas', 'PR'),
    ('00705', 'Aibonito', 'Aibonito', 'PR'),
    ('00707', 'Maunabo', 'Maunabo', 'PR'),
    ('00714', 'Arroyo', 'Arroyo', 'PR'),
    ('00715', 'Mercedita', 'Ponce', 'PR'),
    ('00716', 'Ponce', 'Ponce', 'PR'),
    ('00717', 'Ponce', 'Ponce', 'PR'),
    ('00718', 'Naguabo', 'Naguabo', 'PR'),
    ('00719', 'Naranjito', 'Naranjito', 'PR'),
    ('00720', 'Orocovis', 'Orocovis', 'PR'),
    ('00723', 'Patillas', 'Patillas', 'PR'),
    ('00725', 'Caguas', 'Caguas', 'PR'),
    ('00727', 'Caguas', 'Caguas', 'PR'),
    ('00728', 'Ponce', 'Ponce', 'PR'),
    ('00729', 'Canovanas', 'Canóvanas', 'PR'),
    ('00730', 'Ponce', 'Ponce', 'PR'),
    ('00731', 'Ponce', 'Ponce', 'PR'),
    ('00735', 'Ceiba', 'Ceiba', 'PR'),
    ('00736', 'Cayey', 'Cayey', 'PR'),
    ('00738', 'Fajardo', 'Fajardo', 'PR'),
    ('00739', 'Cidra', 'Cidra', 'PR'),
    ('00740', 'Puerto Real', 'Fajardo', 'PR'),
    ('00741', 'Punta Santiago', 'Humacao', 'PR'),
    ('00745', 'Rio Grande', 'Río Grande', 'PR'),
    ('00751', 'Salinas', 'Salinas', 'PR'),
    ('00754', 'San Lorenzo', 'San Lorenzo', 'PR'),
    ('00757', 'Santa Isabel', 'Santa Isabel', 'PR'),
    ('00765', 'Vieques', 'Vieques', 'PR'),
    ('00766', 'Villalba', 'Villalba', 'PR'),
    ('00767', 'Yabucoa', 'Yabucoa', 'PR'),
    ('00769', 'Coamo', 'Coamo', 'PR'),
    ('00771', 'Las Piedras', 'Las Piedras', 'PR'),
    ('00772', 'Loiza', 'Loíza', 'PR'),
    ('00773', 'Luquillo', 'Luquillo', 'PR'),
    ('00775', 'Culebra', 'Culebra', 'PR'),
    ('00777', 'Juncos', 'Juncos', 'PR'),
    ('00778', 'Gurabo', 'Gurabo', 'PR'),
    ('00780', 'Coto Laurel', 'Ponce', 'PR'),
    ('00782', 'Comerio', 'Comerío', 'PR'),
    ('00783', 'Corozal', 'Corozal', 'PR'),
    ('00784', 'Guayama', 'Guayama', 'PR'),
    ('00786', 'La Plata', 'Aibonito', 'PR'),
    ('00791', 'Humacao', 'Humacao', 'PR'),
    ('00794', 'Barranquitas', 'Barranquitas', 'PR'),
    ('00795', 'Juana Diaz', 'Juana Díaz', 'PR'),
    ('00802', 'St Thomas', 'St. Thomas', 'VI'),
    ('00820', 'Christiansted', 'St. Croix', 'VI'),
    ('00830', 'St John', 'St. John', 'VI'),
    ('00840', 'Frederiksted', 'St. Croix', 'VI'),
    ('00850', 'Kingshill', 'St. Croix', 'VI'),
    ('00851', 'Kingshill', 'St. Croix', 'VI'),
    ('00901', 'San Juan', 'San Juan', 'PR'),
    ('00906', 'San Juan', 'San Juan', 'PR'),
    ('00907', 'San Juan', 'San Juan', 'PR'),
    ('00909', 'San Juan', 'San Juan', 'PR'),
    ('00911', 'San Juan', 'San Juan', 'PR'),
    ('00912', 'San Juan', 'San Juan', 'PR'),
    ('00913', 'San Juan', 'San Juan', 'PR'),
    ('00915', 'San Juan', 'San Juan', 'PR'),
    ('00917', 'San Juan', 'San Juan', 'PR'),
    ('00918', 'San Juan', 'San Juan', 'PR'),
    ('00920', 'San Juan', 'San Juan', 'PR'),
    ('00921', 'San Juan', 'San Juan', 'PR'),
    ('00923', 'San Juan', 'San Juan', 'PR'),
    ('00924', 'San Juan', 'San Juan', 'PR'),
    ('00925', 'San Juan', 'San Juan', 'PR'),
    ('00926', 'San Juan', 'San Juan', 'PR'),
    ('00927', 'San Juan', 'San Juan', 'PR'),
    ('00934', 'Fort Buchanan', 'Guaynabo', 'PR'),
    ('00949', 'Toa Baja', 'Toa Baja', 'PR'),
    ('00950', 'Toa Baja', 'Dorado', 'PR'),
    ('00951', 'Toa Baja', 'Toa Baja', 'PR'),
    ('00952', 'Sabana Seca', 'Toa Baja', 'PR'),
    ('00953', 'Toa Alta', 'Toa Alta', 'PR'),
    ('00956', 'Bayamon', 'Bayamón', 'PR'),
    ('00957', 'Bayamon', 'Bayamón', 'PR'),
    ('00959', 'Bayamon', 'Bayamón', 'PR'),
    ('00960', 'Bayamon', 'Bayamón', 'PR'),
    ('00961', 'Bayamon', 'Bayamón', 'PR'),
    ('00962', 'Catano', 'Cataño', 'PR'),
    ('00965', 'Guaynabo', 'Guaynabo', 'PR'),
    ('00966', 'Guaynabo', 'Guaynabo', 'PR'),
    ('00968', 'Guaynabo', 'Guaynabo', 'PR'),
    ('00969', 'Guaynabo', 'Guaynabo', 'PR'),
    ('00971', 'Guaynabo', 'Guaynabo', 'PR'),
    ('00976', 'Trujillo Alto', 'Trujillo Alto', 'PR'),
    ('00979', 'Carolina', 'Carolina', 'PR'),
    ('00982', 'Carolina', 'Carolina', 'PR'),
    ('00983', 'Carolina', 'Carolina', 'PR'),
    ('00985', 'Carolina', 'Carolina', 'PR'),
    ('00987', 'Carolina', 'Carolina', 'PR')
  ) AS z (zip, place, county, code)
  JOIN territory_state_id s ON s.code = z.code::citext
 WHERE NOT EXISTS (SELECT 1 FROM location l WHERE l.zip_code = z.zip AND l.state_id = s.id AND l.name = z.place::citext)
 ORDER BY s.id, z.zip;

DROP TABLE territory_state, territory_state_id;
