// Loading, immediate-mode drawing and release of an OBJ model.
#include "model/opengl/obj_model.h"

#include "platform/gl/gl_api.h"
#include "render/texture_interface.h"
#include "render/texture_registry.h"

std::int32_t CObjModel::spinAngle_ = 0;

CObjModel* CObjModel::Create() { return new CObjModel(); }

void CObjModel::Init() { Load(kModelPath, kTexturePath); }

void CObjModel::Load(const char* modelPath, const char* texturePath) {
  // A refused file leaves the data empty (the console says why): the model then draws nothing.
  LoadObjFile(modelPath, &data_);
  if (LoadTexture(texturePath)) texture_ = ::GetTexture(texturePath);
}

void CObjModel::Uninit() {
  data_.corners.reset();
  data_.normals.reset();
  data_.texcoords.reset();
  data_.positions.reset();
  data_.cornerCount = 0;
}

void CObjModel::Draw() {
  glPushMatrix();
  glDisable(GL_LIGHTING);
  // Without a texture the triangles are drawn in the current colour: texturing goes off rather than
  // leaving the incomplete texture 0 to whatever the driver samples from it.
  const GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);
  if (texture_) {
    texture_->Set();
  } else {
    glDisable(GL_TEXTURE_2D);
  }
  glRotatef(static_cast<GLfloat>(spinAngle_), 0.0f, 1.0f, 0.0f);
  glBegin(GL_TRIANGLES);
  for (std::int32_t i = 0; i < data_.cornerCount; ++i) {
    const ObjCorner& corner = data_.corners[i];
    const Vector3 normal = CornerNormal(data_, corner);
    const Vector2 texcoord = CornerTexcoord(data_, corner);
    const Vector3& position = data_.positions[corner.position];
    glNormal3f(normal.x, normal.y, normal.z);
    glTexCoord2f(texcoord.x, texcoord.y);
    glVertex3f(position.x, position.y, position.z);
  }
  glEnd();
  if (texturing) glEnable(GL_TEXTURE_2D);
  glPopMatrix();
  glEnable(GL_LIGHTING);
  // Whole turns change nothing, and wrapping keeps the angle from overflowing in a long run.
  spinAngle_ = (spinAngle_ + 1) % 360;
}
