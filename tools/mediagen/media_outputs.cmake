# Where the generated media go and what they are called; included by the
# generator and by the resource step, which embeds the sounds and the icon.
set(KARNOBY_RUN_DIR ${CMAKE_BINARY_DIR}/run)
set(KARNOBY_RESOURCE_MEDIA_DIR ${CMAKE_BINARY_DIR}/tools/mediagen/resources)
set(KARNOBY_ICON_FILE ${KARNOBY_RESOURCE_MEDIA_DIR}/icon101.bmp)

set(KARNOBY_TEXTURE_FILES
  shot000.dds bom000.dds bullet000.dds photon000.dds
  field000.dds field001.dds field002.dds field003.dds field004.dds field005.dds field006.dds
  number000.dds number001.dds shadow000.dds flooar000.dds ishidatami000.dds itemG000.dds
  siba000.dds taki000.dds)

# The sound resources by name; each is the file <NAME>.wav.
set(KARNOBY_SOUND_NAMES
  SHOT OHARAI BREAK BREAK2 GET CRASH EMPTY BONUS POSE COUNT DASH DOWN EXTEND TITLE
  SPEEDUP AITA HA YA HAI BEKURA BEKURA2 GOMIRUN ORENOBANANA NANJA OTAKU FINISH TIMEUP LOSE)

# The models and the pictures they name.
set(KARNOBY_MODEL_FILES
  nekoHead.x nekoMune.x nekoLeg.x naruto.x oharai.x sasori.x enemy2.x tourou.x imo.x bekura.x eye.x bone.x
  torii.x komainu.x take.x iwa.x yasiro.x wood.x suiheisen.x
  neko_fur.png carapace.png bone.png eye_veins.png swirl.png shide.png wood.png bark.png stone.png
  bamboo.png leaves.png rock.jpg sky.jpg ground.jpg)

set(KARNOBY_MUSIC_FILES karnoby_stage1EX.wav karnoby_boss1.wav kivalo2.wav)
